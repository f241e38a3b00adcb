// A table's indexes and keys.
#pragma once

#include "testbed/ado/catalog/column.h"
#include "testbed/ado/database/schema.h"

namespace ov::testbed::provider {

// An index of the database when it has a session, or a definition that gathers its name,
// uniqueness and columns until CIndexes::Append reads them.
class CIndex : public ComObject<adox::Index> {
public:
    // A definition needs its collection from the start, because clients append columns to it
    // before the index exists.
    CIndex() : m_columns(MakeRef<CColumns>()) {}
    CIndex(ErrorListPointer errors, SessionPointer session, std::string table, IndexSchema schema)
        : ComObject(std::move(errors)),
          m_session(std::move(session)),
          m_table(std::move(table)),
          m_schema(std::move(schema)) {}

    const std::string& GetName() const { return m_schema.name; }
    // Returns a copy with the column names filled in, whichever state the object is in.
    IndexSchema GetDefinition() const;

    HResult OV_STDCALL get_Name(BSTR* name) override;
    HResult OV_STDCALL put_Name(BSTR name) override;
    HResult OV_STDCALL get_PrimaryKey(VARIANT_BOOL* primary) override;
    HResult OV_STDCALL get_Unique(VARIANT_BOOL* unique) override;
    HResult OV_STDCALL put_Unique(VARIANT_BOOL unique) override;
    HResult OV_STDCALL get_Columns(adox::Columns** columns) override;

private:
    // Null for a definition. Being const, it never changes, so a definition stays one even after
    // it was appended, unlike a CTable.
    const SessionPointer m_session;
    const std::string m_table;
    IndexSchema m_schema;
    // Of an index of the database, read when first asked for.
    Ref<CColumns> m_columns;
};

adox::Indexes* pNewIndexes(ErrorListPointer errors, SessionPointer session, std::string table);
adox::Keys* pNewKeys(ErrorListPointer errors, SessionPointer session, std::string table);

}  // namespace ov::testbed::provider
