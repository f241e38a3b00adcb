// The SQL-function object as the driver sees it: the host's table, and what the driver asks of it
// for a connection that it holds itself, open and of the same access method. Called under the module lock.
// Operations that take no error context record into the one that the object was made with. The table
// list's `filter` is SQL that follows the condition on the table's type, never the host's text; a form
// that lists otherwise ignores it.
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
    // The host may hold the object for longer than the driver lives; it then knows no connection, and its
    // statements are gone.
    virtual void ForgetDriver() = 0;

    virtual bool bListTablesOfConnection(CTypedValue& list, IConnection& connection, TextView filter,
                                         ListOptions options) = 0;
    // The schemas and, when the options name a kind of table, the tables of each.
    virtual bool bListSchemas(CWideString& list, IConnection& connection, ListOptions options) = 0;
    // True, with the list untouched, where the database lists no relations. `description` spares loading the
    // table again.
    virtual bool bListRelations(CTypedValue& list, IConnection& connection, TextView table,
                                CTableDescription* description, ListOptions options) = 0;
};

}  // namespace ov
