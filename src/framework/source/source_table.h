// Opening, creating, dropping and emptying the table of a record source.
#pragma once

#include <cstdint>

#include "framework/source/record_keepers.h"
#include "framework/source/source_access.h"
#include "framework/source/source_part.h"
#include "framework/source/source_requests.h"

namespace ov {

class CSourceCursors;
class CSourceQuery;
class CSourceStatements;
class CSourceStructure;
class CSourceWriter;

// Part of its source. Each operation records into the source's own error context.
class CSourceTable : public CSourcePart {
public:
    CSourceTable(CSourceContext& context, ISourceAccess& access, IRecordKeepers& keepers,
                 const CSourceQuery& queries, CSourceStructure& structure, CSourceCursors& cursors,
                 CSourceStatements& statements, CSourceWriter& writer)
        : CSourcePart(context),
          m_access(access),
          m_keepers(keepers),
          m_queries(queries),
          m_structure(structure),
          m_cursors(cursors),
          m_statements(statements),
          m_writer(writer) {}

    bool bOpen();
    bool bOpenOrCreate();
    bool bCreateAndOpen(bool dropFirst);
    bool bDropTable();
    bool bDeleteAllRecords();
    bool bRunDropTable(ICursor& cursor, TableAction action, CErrorContext* errors);
    bool bTableExistsAndMatches();
    void ForgetCheck() { m_checked = false; }
    // Whether the table, or the query's result, is open for reading.
    bool bIsOpen() const { return m_isOpen; }
    void SetOpen(bool open) { m_isOpen = open; }
    void SetChecked() { m_checked = true; }

    // The name that the host sees: that of the shared instance it belongs to, else the file name.
    TextView pszGetWorkingName() const { return m_workingName; }
    // The shared instance's name, which outlives the source while it is set; null for none.
    void SetNameSource(const CWideString* name) { m_nameSource = name; }
    void RefreshWorkingName();
    // A value the host attaches to every source of a file.
    uintptr_t nGetContextValue() const { return m_contextValue; }
    void SetContextValue(uintptr_t value) { m_contextValue = value; }

private:
    ISourceAccess& m_access;
    IRecordKeepers& m_keepers;
    const CSourceQuery& m_queries;
    CSourceStructure& m_structure;
    CSourceCursors& m_cursors;
    CSourceStatements& m_statements;
    CSourceWriter& m_writer;
    const CWideString* m_nameSource = nullptr;
    CWideString m_workingName;
    uintptr_t m_contextValue = 1;
    bool m_checked = false;  // it exists and has every item
    bool m_isOpen = false;

    bool bDeleteAllRows(CErrorContext* errors);
    bool bCheckTableInDatabase(bool& matches);
};

}  // namespace ov
