// Lists of tables: the format of their lines, and the way to get one from Oracle's data dictionary.
#pragma once

#include "foundation/text/wide_string.h"
#include "foundation/text/wide_string_builder.h"
#include "ov/driver.h"
#include "ov/flags.h"
#include "ov/ref.h"

namespace ov {

class CErrorContext;
class IConnection;

using TableListOptions = Flags<TableListOption>;

// Adds "owner.name", or the extended form. Lines are separated by CRLF, with none after the last.
void AppendTableListLine(CWideStringBuilder& list, TextView owner, TextView name, TextView type,
                         TableListOptions options);

// Gives the columns owner, name and type; empty when the options ask for no kind of object. An owner, unless
// empty, restricts the tables, not the views.
CWideString BuildOracleTableQuery(TableListOptions options, TextView owner);

// One listing on one connection.
class CTableLister {
public:
    explicit CTableLister(CErrorContext* errors);
    virtual ~CTableLister();

    void SetConnection(IConnection& connection);
    // Lists from Oracle's dictionary. A failure leaves the value null.
    bool bListTables(CTypedValue& list, TableListOptions options, TextView owner, CErrorContext* errors);

protected:
    CErrorContext* pGetErrorContext() const { return m_errors.Get(); }
    IConnection* pGetConnection() const { return m_connection.Get(); }

private:
    bool bReadLines(CWideStringBuilder& lines, TextView sql, TableListOptions options, CErrorContext* errors);

    Ref<CErrorContext> m_errors;
    Ref<IConnection> m_connection;
};

}  // namespace ov
