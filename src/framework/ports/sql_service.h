// The SQL-function object as the driver sees it: the host's table, and what the driver asks of it
// for a connection that it holds itself. Called under the module lock. Operations that take no
// error context record into the one that the object was made with.
#pragma once

#include "foundation/ref_object.h"
#include "foundation/text/wide_string.h"
#include "ov/ref.h"
#include "ov/sql_functions.h"
#include "ov/text_view.h"

namespace ov {

class CErrorContext;
class CTableDescription;
class IConnection;

class ISqlService : public ISqlFunctions, public CRefObject {
public:
    // The host may hold the object for longer than the driver lives; it then knows no connection.
    virtual void ForgetDriver() = 0;

    virtual bool bListTablesOfConnection(CTypedValue& list, IConnection& connection, TextView filter,
                                         ListOptions options) = 0;
    // The schemas and, when the options name a kind of table, the tables of each.
    virtual bool bListSchemas(CWideString& list, IConnection& connection, ListOptions options) = 0;
    virtual bool bListRelations(CTypedValue& list, IConnection& connection, TextView table,
                                CTableDescription* description, ListOptions options) = 0;
};

}  // namespace ov
