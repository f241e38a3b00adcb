// The rows and the columns of an open recordset.

#include "foundation/scope.h"
#include "oledb/ado/ado_recordset.h"
#include "platform/oledb.h"

namespace ov {

using ado::Recordset;
using com::Variant;

namespace {

// ADO answers -1 for RecordCount when the cursor cannot tell how many rows it has. nGetRecordCount
// turns that into an error, so no caller has to know the value.
constexpr int32_t kCountUnknown = -1;

// Both ids come from the caller, so AddNew, Update and Delete share one test and still report
// their own operation.
ErrorId eWriteError(const ComError& failure, ErrorId integrityViolation, ErrorId other) {
    return failure.code == oledb::kIntegrityViolation ? integrityViolation : other;
}

}  // namespace

// COM's true is -1, not 1, hence the comparison with zero here and in bIsEOF.
bool CAdoRecordset::bIsBOF() {
    return Guard(
        Where(20), [this] { return Get(m_recordset, &Recordset::get_BOF) != 0; }, ErrorId::MoveFailed,
        m_name);
}

bool CAdoRecordset::bIsEOF() {
    return Guard(
        Where(21), [this] { return Get(m_recordset, &Recordset::get_EOF) != 0; }, ErrorId::MoveFailed,
        m_name);
}

Flags<ado::RecordStatus> CAdoRecordset::nGetStatus() {
    const auto read = [this] { return Get(m_recordset, &Recordset::get_Status); };
    return Flags<ado::RecordStatus>::FromBits(Guard(Where(22), read, ErrorId::RecordStatusFailed, m_name));
}

int32_t CAdoRecordset::nGetRecordCount() {
    const auto read = [this] { return Get(m_recordset, &Recordset::get_RecordCount); };
    const int32_t count = Guard(Where(23), read, ErrorId::RecordCountFailed, m_name);
    // This test stands outside the Guard because an unknown count is a successful answer from the
    // provider, not a failed call. It has a site of its own, 24, to tell the two apart.
    if (count == kCountUnknown)
        ThrowError(ErrorId::RecordCountUnavailable, Where(24).site, OnItem{m_name}, m_name);
    return count;
}

Variant CAdoRecordset::GetBookmark() {
    const auto read = [this] { return Get(m_recordset, &Recordset::get_Bookmark); };
    return Guard(Where(25), read, ErrorId::GetBookmarkFailed, m_name);
}

void CAdoRecordset::SetBookmark(const com::VARIANT& bookmark) {
    // Cleared before the call, so that a move that fails halfway does not leave the old claim
    // standing. The other methods that move or change the row do the same.
    m_knownOnRow = false;
    const auto go = [&] { Call(m_recordset, &Recordset::put_Bookmark, bookmark); };
    Guard(Where(26), go, ErrorId::SetBookmarkFailed, m_name);
}

// The moves without arguments differ only in their site, method and word. A failing MoveNext, for
// example, is reported as MoveFailed at site 29 with "NEXT" appended.
template <class Method>
void CAdoRecordset::MoveTo(uint32_t site, Method method, const char16_t* direction) {
    m_knownOnRow = false;
    const auto move = [&] { Call(m_recordset, method); };
    // The Guard has to be the inner one: it turns the ComError into the module error that the
    // outer AmendErrors then extends.
    AmendErrors([&] { Guard(Where(site), move, ErrorId::MoveFailed, m_name); },
                [&](CXError& error) { error.AppendDebugMessage(MessageId::MoveDirection, direction); });
}

void CAdoRecordset::MoveFirst() {
    MoveTo(27, &Recordset::MoveFirst, u"FIRST");
}

void CAdoRecordset::MoveLast() {
    MoveTo(28, &Recordset::MoveLast, u"LAST");
}

void CAdoRecordset::MoveNext() {
    MoveTo(29, &Recordset::MoveNext, u"NEXT");
}

void CAdoRecordset::MovePrevious() {
    MoveTo(30, &Recordset::MovePrevious, u"PREVIOUS");
}

// Takes one step of a scan. True means that there is no row to use, and atEnd then tells the end
// from a deleted row. False means that the recordset stands on a row not marked deleted. When
// MoveNext itself throws, atEnd keeps its earlier value.
bool CAdoRecordset::bMoveNextToEndOrDeleted(bool& atEnd) {
    // The sites of MoveNext, bIsEOF and nGetStatus: each failure is told as those tell it. One guard for
    // the three saves building a site for each, at every row of a scan.
    constexpr uint32_t kMoveSite = 29, kEndSite = 21, kStatusSite = 22;
    m_knownOnRow = false;
    // Changed while the step runs: the site number is set before each call, and the two error
    // lambdas read it by reference to learn which call failed.
    AdoSite where = Where(kMoveSite);
    const auto step = [&] {
        Call(m_recordset, &Recordset::MoveNext);
        where.site.number = kEndSite;
        atEnd = Get(m_recordset, &Recordset::get_EOF) != 0;
        // Past the end there is no current record, and asking ADO for its status would fail, so
        // the step ends here.
        if (atEnd)
            return true;
        where.site.number = kStatusSite;
        return Flags<ado::RecordStatus>::FromBits(Get(m_recordset, &Recordset::get_Status))
            .bHasAny({ado::RecordStatus::Deleted, ado::RecordStatus::DbDeleted});
    };
    const auto describe = [&](const ComError& failure) {
        // A failure to read EOF (21) becomes MoveFailed, as in bIsEOF, and one to read the status
        // (22) RecordStatusFailed, as in nGetStatus.
        const ErrorId id =
            where.site.number == kStatusSite ? ErrorId::RecordStatusFailed : ErrorId::MoveFailed;
        return MakeAdoError(where, failure, id, m_name);
    };
    return AmendErrors([&] { return GuardWith(where, step, describe); },
                       [&](CXError& error) {
                           // The direction belongs to the move alone; errors from the other two
                           // calls carry none.
                           if (where.site.number == kMoveSite)
                               error.AppendDebugMessage(MessageId::MoveDirection, u"NEXT");
                       });
}

// Counts from the current row, because the start bookmark is left out; a negative number goes
// backwards.
void CAdoRecordset::Move(int32_t rows) {
    m_knownOnRow = false;
    const auto move = [&] { Call(m_recordset, &Recordset::Move, rows, Variant::Missing()); };
    AmendErrors([&] { Guard(Where(31), move, ErrorId::MoveFailed, m_name); },
                [&](CXError& error) { error.AppendDebugMessage(MessageId::MoveDistance, rows); });
}

// Without field names and values ADO opens a blank new row, which is written by Update. That is
// why m_noRows is not touched here.
void CAdoRecordset::AddNew() {
    m_knownOnRow = false;
    const AdoSite where = Where(32).WithoutLocaleReset();
    GuardWith(
        where, [this] { Call(m_recordset, &Recordset::AddNew, Variant::Missing(), Variant::Missing()); },
        [&](const ComError& failure) {
            return MakeAdoError(where, failure,
                                eWriteError(failure, ErrorId::AddViolatesIntegrity, ErrorId::AddFailed),
                                m_name);
        });
}

void CAdoRecordset::Update() {
    m_knownOnRow = false;
    const AdoSite where = Where(33).WithoutLocaleReset();
    GuardWith(
        where, [this] { Call(m_recordset, &Recordset::Update, Variant::Missing(), Variant::Missing()); },
        [&](const ComError& failure) { return MakeUpdateError(where, failure); });
    // Reached when the provider has accepted the row. A failed Update throws above and leaves the
    // flag as it was.
    m_noRows = false;
}

// Classifies twice: first by the HRESULT, then by the provider's own code, for providers that
// report a missing parent key as a general failure. A quirk code of 0 means that there is nothing
// to compare. If the quirk names code N and the error's BaseCode is N, UpdateFailed becomes
// UpdateViolatesIntegrity, while the debug message chosen earlier stays UpdateResult.
_CXErrorModule17 CAdoRecordset::MakeUpdateError(const AdoSite& where, const ComError& failure) const {
    const ErrorId id = eWriteError(failure, ErrorId::UpdateViolatesIntegrity, ErrorId::UpdateFailed);
    const bool isOther = id == ErrorId::UpdateFailed;
    _CXErrorModule17 error = MakeAdoError(where, failure, id, m_name);
    error.AppendDebugMessage(isOther ? MessageId::UpdateResult : MessageId::UpdateIntegrityResult,
                             failure.code);
    const int64_t parentKeyMissing = m_connection->GetQuirks().parentKeyMissingCode;
    if (isOther && parentKeyMissing != 0 && error.nGetInfo(InfoField::BaseCode) == parentKeyMissing)
        error.SetErrorNoReset(ErrorId::UpdateViolatesIntegrity, m_name);
    return error;
}

// Failures are swallowed, since Delete calls this from a scope exit while its own error is being
// returned.
void CAdoRecordset::CancelUpdate() noexcept {
    m_knownOnRow = false;
    bTryQuietly([this] { Call(m_recordset, &Recordset::CancelUpdate); });
}

// Removes the current row alone. Afterwards m_noRows is set from BOF and EOF holding together; if
// either cannot be read, it keeps its value.
void CAdoRecordset::Delete() {
    m_knownOnRow = false;
    const AdoSite where = Where(34).WithoutLocaleReset();
    GuardWith(
        where, [this] { Call(m_recordset, &Recordset::Delete, ado::Affect::Current); },
        [&](const ComError& failure) {
            // A refused delete stays pending, and would be tried again by the next move. Cancelling it may
            // replace the provider's errors, so those are read first.
            const ScopeExit cancel([this] { CancelUpdate(); });
            // The returned error is fully built before the scope exit runs, which gives the order
            // needed here.
            return MakeAdoError(where, failure,
                                eWriteError(failure, ErrorId::DeleteViolatesIntegrity, ErrorId::DeleteFailed),
                                m_name);
        });
    // The row is gone by now, so the delete must not be reported as failed.
    bTryQuietly([this] { m_noRows = bIsBOF() && bIsEOF(); });
}

int32_t CAdoRecordset::nGetFieldCount() {
    // Fetching the collection and counting it share one Guard, so either failure is reported as
    // PropertyAccessFailed at site 35.
    const auto count = [this] { return nGetCount(Get(m_recordset, &Recordset::get_Fields)); };
    return Guard(Where(35), count, ErrorId::PropertyAccessFailed, m_name);
}

Ref<CAdoField> CAdoRecordset::pCreateField(int32_t index) {
    const auto find = [&] { return GetItem(Get(m_recordset, &Recordset::get_Fields), index); };
    return MakeRef<CAdoField>(*this, Guard(Where(36), find, ErrorId::PropertyAccessFailed, m_name));
}

// The old fields are dropped before the provider is asked, so a failing count leaves none of them
// behind. If AppendField throws, the loop stops there.
int32_t CAdoRecordset::nBuildFields() {
    ForgetFields();
    const int32_t count = nGetFieldCount();
    for (int32_t index = 0; index < count; ++index)
        AppendField(index);
    return count;
}

// Throws for whatever index it is given; the caller has already found it out of range. With three
// fields, -1 gives ColumnIndexNegative and 3 gives ColumnIndexTooLarge, both with the size 3.
void CAdoRecordset::ThrowNoSuchColumn(int32_t index) const {
    const ErrorId id = index < 0 ? ErrorId::ColumnIndexNegative : ErrorId::ColumnIndexTooLarge;
    ThrowError(id, Where(37).site, OnItem{m_name}, index, m_fields.size());
}

}  // namespace ov
