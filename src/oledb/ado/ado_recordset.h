#pragma once

#include <vector>

#include "oledb/ado/ado_field.h"

namespace ov {

class CRecordsetStatement;

// One ADO recordset: it negotiates a cursor, and moves, reads and writes on it. Every failure is thrown as
// a module error that tells the cursor asked for and the one obtained.
class CAdoRecordset : public CRefObject {
public:
    static constexpr int32_t kNoRecordLimit = 0;

    // The name is the one that errors are about. A cache size that is negative, or too large, is left to us.
    CAdoRecordset(TextView name, CAdoConnection& connection, int64_t cacheSize);
    ~CAdoRecordset() override;

    const CWideString& pszGetName() const { return m_name; }
    CAdoConnection& GetAdoConnection() const { return *m_connection; }

    // Opening closes first. The two that take a statement answer whether it gave a result.

    // With the connection's cursor for that lock type, or the first one found that reading by key can use.
    bool bOpenQuery(CRecordsetStatement& statement, int32_t maxRecords, ado::LockType lock);
    // With this cursor, whatever it can do.
    bool bOpenStatement(CRecordsetStatement& statement, ado::CursorLocation location, ado::CursorType type);
    // Gives the table's columns and no row.
    void OpenSchemaProbe(TextView table);
    virtual void Close();
    bool bIsOpen() const { return m_open; }
    // As of the last open, delete or update. True when closed.
    bool bHasNoRows() const { return m_noRows; }

    // The provider is asked once after each open. The two tests answer false when it cannot tell, and for a
    // statement that was opened to be read forward only.
    Capabilities nGetCapabilities();
    bool bSupportsBookmark() { return nGetCapabilitiesQuiet().bHas(ado::CursorOption::Bookmark); }
    bool bSupportsMovePrevious() { return nGetCapabilitiesQuiet().bHas(ado::CursorOption::MovePrevious); }

    // Where the cursor stands.
    bool bIsBOF();
    bool bIsEOF();
    bool bHasCurrentRow() { return !bIsBOF() && !bIsEOF(); }
    Flags<ado::RecordStatus> nGetStatus();
    bool bIsDeleted() {
        return nGetStatus().bHasAny({ado::RecordStatus::Deleted, ado::RecordStatus::DbDeleted});
    }
    // Throws when the cursor cannot count.
    int32_t nGetRecordCount();
    com::Variant GetBookmark();

    // These do not step over deleted rows.
    void SetBookmark(const com::VARIANT& bookmark);
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    // MoveNext, then bIsEOF and, on a row, bIsDeleted, in one guarded call with the errors of each: true
    // at the end of the rows (then `atEnd` is set) or on a deleted row.
    bool bMoveNextToEndOrDeleted(bool& atEnd);
    void Move(int32_t rows);

    void AddNew();
    void Update();
    void CancelUpdate() noexcept;
    void Delete();

    // Columns count from 0.
    int32_t nGetFieldCount();
    // A field of the caller's own, which must go before the recordset does.
    Ref<CAdoField> pCreateField(int32_t index);
    // Makes the fields that GetField lends until the next close, and answers their number.
    int32_t nBuildFields();
    CAdoField& GetField(int32_t index) const {
        if (static_cast<size_t>(index) >= m_fields.size()) [[unlikely]]
            ThrowNoSuchColumn(index);
        return *m_fields[static_cast<size_t>(index)];
    }
    int32_t nGetBuiltFieldCount() const { return static_cast<int32_t>(m_fields.size()); }
    // Changes whenever the fields that GetField lends do, so that whoever keeps them can tell.
    uint32_t nGetFieldsGeneration() const { return m_fieldsGeneration; }

    CWideString FormatState() const;

protected:
    const Ref<ado::Recordset>& GetInterface() const { return m_recordset; }
    void AppendField(int32_t index) {
        m_fields.push_back(pCreateField(index));
        ++m_fieldsGeneration;
    }
    void ForgetFields() {
        m_fields.clear();
        ++m_fieldsGeneration;
    }

    // Saves asking for EOF twice between two moves. Whatever may move the cursor clears it.
    bool m_knownOnRow = false;

private:
    AdoSite Where(uint32_t site) const {
        return {m_connection.Get(), {SourceFile::AdoRecordset, site}, {m_name}, this};
    }
    [[noreturn]] void ThrowNoSuchColumn(int32_t index) const;

    void Prepare(CRecordsetStatement* statement);
    void CreateRecordset();
    void CloseRecordset();
    void SetLimits(int32_t maxRecords, ado::CursorLocation location);
    void OpenCursor(int32_t maxRecords, ado::LockType lock, ado::CursorLocation location,
                    ado::CursorType type);
    void OpenText(const AdoSite& where, TextView sql, ado::CursorType type, ado::LockType lock);
    void ReadStateBack();
    void ReadObtainedCursor();

    void OpenWithSetting(int32_t maxRecords, CCursorSettings& setting);
    void Negotiate(int32_t maxRecords, ado::LockType lock);
    bool bTryCursor(int32_t maxRecords, ado::LockType lock, ado::CursorLocation location,
                    ado::CursorType type);
    Capabilities nGetCapabilitiesQuiet() noexcept;
    bool bHasNavigationCapabilities();

    void OpenWithParameters();
    bool bRetryWithTypeClasses(CXError* failures);
    void OpenCommand(TypeClasses literalClasses);

    template <class Method>
    void MoveTo(uint32_t site, Method method, const char16_t* direction);
    _CXErrorModule17 MakeUpdateError(const AdoSite& where, const ComError& failure) const;

    const CWideString m_name;
    const Ref<CAdoConnection> m_connection;
    const int32_t m_cacheSize;
    Ref<ado::Recordset> m_recordset;       // made by the first open
    Ref<CRecordsetStatement> m_statement;  // of the last open; null for a schema probe
    bool m_open = false;
    bool m_noRows = true;
    CCursorSettings m_wanted;
    CCursorSettings m_obtained;
    std::vector<Ref<CAdoField>> m_fields;
    uint32_t m_fieldsGeneration = 0;
};

}  // namespace ov
