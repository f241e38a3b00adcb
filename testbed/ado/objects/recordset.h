/*
 * Declares a recordset that answers the ADO interface from a shared cursor while that cursor is
 * open, and from settings of its own otherwise. The private helpers decide which of the two states
 * holds, so the public methods need not test the cursor themselves.
 */
#pragma once

#include <memory>

#include "testbed/ado/objects/field.h"

namespace ov::testbed::provider {

class CRecordset : public PlainObject<ado::Recordset> {
public:
    CRecordset();
    CRecordset(ErrorListPointer errors, std::shared_ptr<CCursor> cursor);

    HResult OV_STDCALL put_CacheSize(int32_t rows) override;
    HResult OV_STDCALL put_MaxRecords(int32_t rows) override;
    HResult OV_STDCALL put_CursorLocation(ado::CursorLocation location) override;
    HResult OV_STDCALL Open(VARIANT source, VARIANT connection, ado::CursorType type, ado::LockType lock,
                            ado::CommandType options) override;
    HResult OV_STDCALL Close() override;

    HResult OV_STDCALL get_State(ado::ObjectState* state) override;
    HResult OV_STDCALL get_CursorLocation(ado::CursorLocation* location) override;
    HResult OV_STDCALL get_CursorType(ado::CursorType* type) override;
    HResult OV_STDCALL get_LockType(ado::LockType* lock) override;
    HResult OV_STDCALL Supports(ado::CursorOption option, VARIANT_BOOL* supported) override;
    HResult OV_STDCALL get_Fields(ado::Fields** fields) override;

    HResult OV_STDCALL get_BOF(VARIANT_BOOL* beforeFirst) override;
    HResult OV_STDCALL get_EOF(VARIANT_BOOL* afterLast) override;
    HResult OV_STDCALL get_RecordCount(int32_t* rows) override;
    HResult OV_STDCALL get_AbsolutePosition(int32_t* position) override;
    HResult OV_STDCALL get_Status(int32_t* status) override;
    HResult OV_STDCALL get_Bookmark(VARIANT* bookmark) override;
    HResult OV_STDCALL put_Bookmark(VARIANT bookmark) override;
    HResult OV_STDCALL Move(int32_t rows, VARIANT start) override;
    HResult OV_STDCALL MoveNext() override;
    HResult OV_STDCALL MovePrevious() override;
    HResult OV_STDCALL MoveFirst() override;
    HResult OV_STDCALL MoveLast() override;

    HResult OV_STDCALL AddNew(VARIANT fields, VARIANT values) override;
    HResult OV_STDCALL Update(VARIANT fields, VARIANT values) override;
    HResult OV_STDCALL CancelUpdate() override;
    HResult OV_STDCALL Delete(ado::Affect rows) override;

private:
    // A null cursor and one that was closed both count as closed, so a closed cursor may stay in
    // m_cursor.
    bool bIsOpen() const { return m_cursor && m_cursor->bIsOpen(); }
    void RequireClosed() const;
    // Fails when the recordset is closed.
    CCursor& Cursor() const;
    // The answer changes source when the cursor opens or closes, so ask again afterwards instead
    // of keeping the reference.
    const CursorSettings& Settings() const { return bIsOpen() ? m_cursor->GetSettings() : m_wanted; }
    void Show(std::shared_ptr<CCursor> cursor);

    // Settings() ignores these while a cursor is open.
    CursorSettings m_wanted;
    size_t m_maxRecords = 0;
    // May be null, so test bIsOpen() before using it. Ownership is shared: the cursor can outlive
    // this recordset.
    std::shared_ptr<CCursor> m_cursor;
    // Const, so the recordset keeps one and the same fields object for its whole life, whichever
    // cursor it shows.
    const Ref<CFields> m_fields;
};

}  // namespace ov::testbed::provider
