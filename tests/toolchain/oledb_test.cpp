/*
 * Checks the project's own OLE DB and COM declarations against the Windows SDK. The layout of
 * Binding and the values of the error codes are constants, so a difference there stops the build,
 * while ids and places in the method tables are compared when the tests run. Both kinds matter
 * because these declarations are shared in binary form with providers that were built against the
 * SDK.
 */
#include <windows.h>

#include <oledb.h>
#include <oledberr.h>

#include "platform/oledb.h"
#include "tests/toolchain/same_table.h"

namespace {

using ov::oledb::Binding;

// CreateAccessor takes bindings as an array, so the size is also the step from one to the next:
// with a wrong size the first would be read correctly and the second not.
static_assert(sizeof(Binding) == sizeof(DBBINDING));
// Equal size does not prove equal order, so the offsets of the fields are compared as well.
static_assert(offsetof(Binding, ordinal) == offsetof(DBBINDING, iOrdinal));
static_assert(offsetof(Binding, valueOffset) == offsetof(DBBINDING, obValue));
static_assert(offsetof(Binding, lengthOffset) == offsetof(DBBINDING, obLength));
static_assert(offsetof(Binding, statusOffset) == offsetof(DBBINDING, obStatus));
static_assert(offsetof(Binding, parts) == offsetof(DBBINDING, dwPart));
static_assert(offsetof(Binding, maxLength) == offsetof(DBBINDING, cbMaxLen));
static_assert(offsetof(Binding, type) == offsetof(DBBINDING, wType));

// This is a success code, not an error: a caller that only tests for failure does not notice the
// end of the rowset.
static_assert(ov::oledb::kEndOfRowset == DB_S_ENDOFROWSET);
// This one comes from the transaction codes and not from those of OLE DB.
static_assert(ov::oledb::kNoTransaction == XACT_E_NOTRANSACTION);
static_assert(ov::oledb::kBadAccessorHandle == DB_E_BADACCESSORHANDLE);
static_assert(ov::oledb::kBadRowHandle == DB_E_BADROWHANDLE);
static_assert(ov::oledb::kPermissionDenied == DB_SEC_E_PERMISSIONDENIED);
static_assert(ov::oledb::kBadBookmark == DB_E_BADBOOKMARK);
static_assert(ov::oledb::kParameterNotOptional == DB_E_PARAMNOTOPTIONAL);
static_assert(ov::oledb::kErrorsInCommand == DB_E_ERRORSINCOMMAND);
static_assert(ov::oledb::kErrorsOccurred == DB_E_ERRORSOCCURRED);
static_assert(ov::oledb::kDeletedRow == DB_E_DELETEDROW);
static_assert(ov::oledb::kCannotFetchBackwards == DB_E_CANTFETCHBACKWARDS);
static_assert(ov::oledb::kRowsNotReleased == DB_E_ROWSNOTRELEASED);
static_assert(ov::oledb::kIntegrityViolation == DB_E_INTEGRITYVIOLATION);
static_assert(ov::oledb::kBadTypeName == DB_E_BADTYPENAME);
static_assert(ov::oledb::kDuplicateIndex == DB_E_DUPLICATEINDEXID);
static_assert(ov::oledb::kNoTable == DB_E_NOTABLE);
// Names on the left are the project's own and may differ from the SDK's; the value is what has to
// agree.
static_assert(ov::oledb::kRowChanged == DB_E_CONCURRENCYVIOLATION);
static_assert(ov::oledb::kBadPrecision == DB_E_BADPRECISION);
static_assert(ov::oledb::kBadType == DB_E_BADTYPE);
static_assert(ov::oledb::kDuplicateColumn == DB_E_DUPLICATECOLUMNID);
static_assert(ov::oledb::kDuplicateTable == DB_E_DUPLICATETABLEID);
static_assert(ov::oledb::kAuthenticationFailed == DB_SEC_E_AUTH_FAILED);

TEST(Toolchain, ComHasOurPositionsAndIds) {
    {
        using Ours = ov::com::IErrorInfo;
        using Theirs = ::IErrorInfo;
        // The SDK supplies these ids itself, so they are compared directly.
        ExpectSameId(Ours::kIid, IID_IErrorInfo);
        EXPECT_SAME_MEMBER(GetGUID);
        EXPECT_SAME_MEMBER(GetSource);
        EXPECT_SAME_MEMBER(GetDescription);
        EXPECT_SAME_MEMBER(GetHelpFile);
        EXPECT_SAME_MEMBER(GetHelpContext);
    }
    {
        using Ours = ov::com::ISupportErrorInfo;
        using Theirs = ::ISupportErrorInfo;
        ExpectSameId(Ours::kIid, IID_ISupportErrorInfo);
        EXPECT_SAME_MEMBER(InterfaceSupportsErrorInfo);
    }
    {
        using Ours = ov::com::IClassFactory;
        using Theirs = ::IClassFactory;
        ExpectSameId(Ours::kIid, IID_IClassFactory);
        EXPECT_SAME_MEMBER(CreateInstance);
        EXPECT_SAME_MEMBER(LockServer);
    }
    // Only the id is compared for IDispatch, which has no block of members here.
    ExpectSameId(ov::com::IDispatch::kIid, IID_IDispatch);
}

// These interfaces derive from IUnknown directly, without IDispatch, so their own members start at
// slot 3 and not at 7.
TEST(Toolchain, OleDbHasOurPositionsAndIds) {
    {
        using Ours = ov::oledb::IAccessor;
        using Theirs = ::IAccessor;
        ExpectSameId(Ours::kIid, IID_IAccessor);
        EXPECT_SAME_MEMBER(CreateAccessor);
        // ReleaseAccessor is the last member, in slot 6, so the table needs no filler at its end.
        EXPECT_SAME_MEMBER(ReleaseAccessor);
    }
    {
        using Ours = ov::oledb::IRowset;
        using Theirs = ::IRowset;
        ExpectSameId(Ours::kIid, IID_IRowset);
        EXPECT_SAME_MEMBER(GetData);
        EXPECT_SAME_MEMBER(GetNextRows);
        EXPECT_SAME_MEMBER(ReleaseRows);
        // AddRefRows is slot 3, the three members above are 4 to 6, and RestartPosition closes the
        // table at 7.
        EXPECT_SAME_END(Unused7, RestartPosition);
    }
    {
        using Ours = ov::oledb::ISourcesRowset;
        using Theirs = ::ISourcesRowset;
        ExpectSameId(Ours::kIid, IID_ISourcesRowset);
        // The only member that the interface adds, so one line covers its whole table.
        EXPECT_SAME_MEMBER(GetSourcesRowset);
    }
}

}  // namespace
