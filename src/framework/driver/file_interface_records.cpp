// The positions that only pass a record function on to the file's record source.
#include <functional>
#include <type_traits>

#include "foundation/scope.h"
#include "foundation/text/text_helpers.h"
#include "framework/driver/file_interface.h"
#include "framework/record/record_image.h"
#include "framework/services/host_edge.h"
#include "framework/source/record_source.h"

namespace ov {
namespace {

using Source = CRecordSource;

// Lends a variable of the module's type in place of one of the host's, and copies it out after the call.
template <class Own, class Hosts>
class Out {
public:
    // The target must not be null: the destructor writes through it without a check.
    explicit Out(Hosts* target) : m_target(target) {}
    Out(const Out&) = delete;
    Out& operator=(const Out&) = delete;
    // Runs at the end of the full expression that made the temporary, so the host's variable is
    // written once the call is over, also when it returned false or threw.
    ~Out() { *m_target = static_cast<Hosts>(m_value); }

    // Lets a temporary stand where the module's function takes an Own&. That function must not
    // keep the reference, as the variable is gone after the call.
    operator Own&() { return m_value; }

private:
    Hosts* m_target;
    // Starts as false or zero, so that is what the host gets if the called function sets nothing.
    Own m_value{};
};
using OutFlag = Out<bool, Flag>;

// The key is only viewed, not copied, so the host's text must last until the read is over. Any
// save other than 0 asks for the record, 0 for the values alone.
KeyedRead MakeRead(TextView key, ReadMode mode, int64_t count, Flag save, RecordAccess access,
                   uint32_t options) {
    return {key,
            {mode, count, save ? Delivery::Record : Delivery::Values},
            access,
            ReadOptions::FromBits(options)};
}

// Passed to bForward where there is nothing to do, so that the entry still resets the errors and
// still fails for a file that is not open.
void Nothing(Source&) {}

}  // namespace

// An operation that answers nothing cannot fail, unless it throws.
template <class Operation>
Flag CFileInterface::bForward(File* file, Operation operation, WhenNotOpen whenNotOpen) try {
    // Taken before the remembered source is examined, because that test counts this take. If the
    // previous entry ended at 41 takes, this one makes 42 and the source may be used again; with
    // another entry in between the count is 43 and the registry is asked.
    const ModuleLock lock;
    m_errors->Reset();
    // The ids are compared along with the address, since the same File may have come to stand for
    // another context or file.
    Resolved resolved{file, file->nGetContextId(), file->nGetFileId()};
    // Holds a reference of its own while the operation runs; the remembered pointer is a plain one
    // and keeps nothing alive.
    Ref<Source> source(pResolvedJustBefore(resolved));
    if (!source)
        source = pResolveSource(*file);
    // Without a source the operation does not run, so the host's output variables keep what they
    // had. With Succeed this counts as success and nothing is reported.
    if (!source)
        return whenNotOpen == WhenNotOpen::Succeed || bReportNotOpen(Here{7});
    // Only possible now that the source is known. It clears what an earlier call left, so that
    // errors found there afterwards belong to this operation.
    source->pGetErrorContext()->Reset();
    bool done = true;
    // The two kinds are told apart at compile time; for an operation that returns void, done stays
    // true.
    if constexpr (std::is_void_v<std::invoke_result_t<Operation, Source&>>)
        std::invoke(operation, *source);
    else
        done = std::invoke(operation, *source);
    // Remembered after a false answer too, as the host may still ask whether a record was found.
    // An operation that throws never gets here, and the next entry looks its source up again.
    resolved.source = source.Get();
    // Read after the operation rather than before it, so that takes counted while it ran do not
    // make the source look stale.
    resolved.lockTakes = ModuleLock::nTakes();
    m_lastResolved = resolved;
    return done;
} catch (...) {
    // By now the lock above has been released, as the locals of a function try block are destroyed
    // before its handler runs. FailAtEdge takes it again for the report.
    return FailAtEdge(m_errors.Get());
}

// Reading.

// The host's read of each row: one step, forwarded in its own right rather than as a read of a count.
Flag CFileInterface::bReadByKey(File* file, const char16_t* key, ReadMode mode, Flag save,
                                RecordAccess access, uintptr_t, uint32_t options) {
    const KeyedRead read = MakeRead(key, mode, 1, save, access, options);
    // Capturing by reference is sound here and in the entries below, because bForward runs the
    // operation before it returns and does not store it.
    return bForward(file, [&](Source& s) { return s.Reader().bReadByKey(read); });
}

// Differs from bReadByKey only in that the host's count goes to the reader as it is, without a
// check for zero or negative numbers.
Flag CFileInterface::bReadOnKeyCursor(File* file, const char16_t* key, ReadMode mode, int64_t count,
                                      Flag save, RecordAccess access, uintptr_t, uint32_t options) {
    const KeyedRead read = MakeRead(key, mode, count, save, access, options);
    return bForward(file, [&](Source& s) { return s.Reader().bReadByKey(read); });
}

Flag CFileInterface::bSeek(File* file, const char16_t* key, const CTypedValue* value, Flag exact, Flag save,
                           RecordAccess access, uintptr_t, Flag forward, uint32_t options) {
    // A seek is a read of one record whose direction picks the mode: forward starts from the first
    // match, otherwise from the last.
    const KeyedRead read =
        MakeRead(key, forward ? ReadMode::First : ReadMode::Last, 1, save, access, options);
    return bForward(file, [&](Source& s) {
        // The value is dereferenced unchecked, so the host must give one whenever the file is
        // open.
        return s.Search().bSeek(read, *value, exact ? Match::Exact : Match::Prefix);
    });
}

Flag CFileInterface::bRead(File* file, int64_t recordNumber, RecordAccess access, uintptr_t) {
    return bForward(file, [&](Source& s) { return s.Record().bRead(recordNumber, access); });
}

Flag CFileInterface::bGetFound(File* file, const char16_t* key, Flag* notFound) {
    // The OutFlag is made inside the operation, so notFound is written only when the file has a
    // source; it is then written whatever the answer.
    return bForward(file, [&](Source& s) { return s.Reader().bGetFound(key, OutFlag(notFound)); });
}

Flag CFileInterface::bGetCursorBounds(File* file, const char16_t* key, Flag* matches, Flag* found) {
    return bForward(
        file, [&](Source& s) { return s.Reader().bGetCursorBounds(key, OutFlag(matches), OutFlag(found)); });
}

Flag CFileInterface::bResetCursor(File* file, const char16_t* key) {
    // ResetCursor gives no answer, so the host sees success unless it throws.
    return bForward(file, [&](Source& s) { s.Search().ResetCursor(key); });
}

Flag CFileInterface::bChangeKey(File* file, const char16_t* key, uint32_t options) {
    return bForward(file,
                    [&](Source& s) { return s.Reader().bChangeKey(key, ReadOptions::FromBits(options)); });
}

Flag CFileInterface::bSetLockMode(File* file, LockMode mode) {
    return bForward(file, [&](Source& s) { return s.Search().bSetLockMode(mode); });
}

Flag CFileInterface::bDropClientResult(File* file) {
    return bForward(file, [](Source& s) { s.Cursors().DropOwner(); });
}

// Filters.

Flag CFileInterface::bSetFilter(File* file, const char16_t* key, const CTypedValue* lower,
                                Flag lowerInclusive, const CTypedValue* upper, Flag upperInclusive,
                                ISqlModule* condition) try {
    // Needed here because bCheckSqlModule runs before bForward. bForward then takes the lock a
    // second time on the same thread, so the lock must allow nesting.
    const ModuleLock lock;
    const KeyBound from{lower, lowerInclusive != 0};
    const KeyBound to{upper, upperInclusive != 0};
    // A condition that fails the check ends the call before bForward, so no error context is reset
    // and the filter stays as it was.
    return bCheckSqlModule(condition) &&
           bForward(file, [&](Source& s) { return s.Search().bSetFilter(key, from, to, condition); });
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CFileInterface::bSetFilterFromItems(File* file, ISqlModule* condition, TextHolder* key) try {
    const ModuleLock lock;
    // Drops the key of the previous call, whose text the host may still hold: a lent key is good
    // only until the next call of this function.
    m_chosenKey.Empty();
    // Done on the way out, as assigning the key can move its text to another buffer. It runs on
    // failure and on an exception too, and before the lock is released, so the host's pointer
    // always refers to the member's present text.
    const ScopeExit lendKey([&] { key->text = m_chosenKey.pszGetText(); });
    return bCheckSqlModule(condition) && bForward(file, [&](Source& s) {
               if (condition)
                   return s.Search().bSetFilterFromItems(*condition, m_chosenKey);
               // With no condition there are no items to choose a key by, so the identifying key
               // is taken and its filter set without bounds.
               m_chosenKey = s.pszGetIdentifyingKeyName();
               return s.Search().bSetFilter(m_chosenKey, {}, {}, nullptr);
           });
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CFileInterface::bActivateFilter(File* file, const char16_t* key, uintptr_t) {
    return bForward(file, [&](Source& s) { s.Search().ActivateFilter(key); });
}

Flag CFileInterface::bDeactivateFilter(File* file, const char16_t* key, uintptr_t) {
    // A file that is not open has no filter left to switch off, so this succeeds, whereas
    // bActivateFilter fails.
    return bForward(
        file, [&](Source& s) { s.Search().DeactivateFilter(key); }, WhenNotOpen::Succeed);
}

// Positions and counts.

Flag CFileInterface::bSavePosition(File* file, const char16_t* key, int32_t* position, uintptr_t) {
    // The position is handed over by reference without an Out, so it changes only if the source
    // writes it.
    return bForward(file, [&](Source& s) { return s.Positions().bSavePosition(*position, key); });
}

Flag CFileInterface::bRestorePosition(File* file, int32_t position, char16_t* key, Flag keep,
                                      uint32_t options) {
    return bForward(file, [&](Source& s) {
        CWideString name;
        const bool restored =
            s.Positions().bRestorePosition(position, name, keep, RestoreOptions::FromBits(options));
        // The name can be filled in even when the restore fails, and the host is then told it as
        // well. A failure without a name leaves the host's buffer alone; a success with an empty
        // name empties it. The buffer must have kKeyNameRoom characters, and a longer name is cut.
        if (key && (restored || !name.bIsEmpty()))
            nCopyTextTruncated({key, kKeyNameRoom}, name);
        return restored;
    });
}

Flag CFileInterface::bFreePosition(File* file, int32_t position) {
    // Freeing counts as done when the file has no source, so the host may free positions after a
    // close.
    return bForward(
        file, [&](Source& s) { s.Positions().FreePosition(position); }, WhenNotOpen::Succeed);
}

Flag CFileInterface::bComparePositions(File* file, int32_t first, int32_t second, Flag* same) {
    return bForward(file,
                    [&](Source& s) { return s.Positions().bComparePositions(first, second, OutFlag(same)); });
}

Flag CFileInterface::bCountOnCurrentCursor(File* file, int64_t* count, uint32_t countOptions,
                                           uint32_t readOptions) {
    const auto what = CountOptions::FromBits(countOptions);
    const auto options = ReadOptions::FromBits(readOptions);
    return bForward(file, [&](Source& s) { return s.bCountOnCurrentCursor(*count, what, options); });
}

Flag CFileInterface::bGetPositionPerMille(File* file, const char16_t* key, int32_t* perMille, uintptr_t,
                                          uintptr_t) {
    return bForward(file, [&](Source& s) { return s.Counter().bGetPositionPerMille(*perMille, key); });
}

Flag CFileInterface::bMoveToPerMille(File* file, const char16_t* key, int32_t perMille, uintptr_t,
                                     uint32_t options) {
    return bForward(file, [&](Source& s) {
        return s.Counter().bMoveToPerMille(key, perMille, ReadOptions::FromBits(options));
    });
}

// The current record.

Flag CFileInterface::bGetCurrentRecord(File* file, IRecordImage** image) {
    *image = nullptr;
    // The host's pointer is already null here, so it stays null when the file is not open, when
    // there is no current record and when the operation throws.
    return bForward(file, [&](Source& s) {
        if (const Ref<CRecordImage> current = s.Record().pGetCurrentImage()) {
            // The host gets a reference of its own, taken while the local one still holds the
            // image, and has to give it back later.
            current->RetainForHost();
            *image = current.Get();
        }
        return *image != nullptr;
    });
}

Flag CFileInterface::bSetCurrentRecord(File* file, IRecordImage* image) try {
    const ModuleLock lock;
    // Only the module makes images. The host's reference comes back whatever the outcome.
    const Ref<CRecordImage> given(static_cast<CRecordImage*>(image));
    // The local reference comes first: if the host's was the last one, releasing it would
    // otherwise destroy the image before it is set.
    if (given)
        given->nReleaseForHost();
    // A null image is refused only inside the operation, so a file that is not open is reported
    // first.
    return bForward(file, [&](Source& s) { return given && s.Record().bSetCurrentImage(*given); });
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CFileInterface::bGetRecordState(File* file, int64_t recordNumber, int32_t* state) {
    return bForward(file, [&](Source& s) {
        // Here Out also converts between types: the state's enumeration value reaches the host as
        // a plain number.
        return s.Record().bGetRecordState(recordNumber, Out<RowStatus, int32_t>(state));
    });
}

Flag CFileInterface::bGetItemValue(File* file, int32_t memoIndex, CTypedValue* value) {
    return bForward(file, [&](Source& s) { return s.Record().bGetItemValue(memoIndex, *value); });
}

Flag CFileInterface::bSetItemValue(File* file, int32_t memoIndex, const CTypedValue* value) {
    return bForward(file, [&](Source& s) { return s.Record().bSetItemValue(memoIndex, *value); });
}

Flag CFileInterface::bSetItemTextByIndex(File* file, int32_t memoIndex, const char16_t* path) {
    return bForward(file, [&](Source& s) { return s.Record().bSetItemTextByIndex(memoIndex, path); });
}

Flag CFileInterface::bSaveMemoToFile(File* file, int32_t memoIndex, const char16_t* path) {
    return bForward(file, [&](Source& s) { return s.Record().bSaveMemoToFile(memoIndex, path); });
}

// Writing.

Flag CFileInterface::bAdd(File* file, uint32_t options, RecordAccess access) {
    return bForward(file,
                    [&](Source& s) { return s.Writer().bAdd(WriteOptions::FromBits(options), access); });
}

Flag CFileInterface::bModify(File* file, int64_t recordNumber, uint32_t options, RecordAccess access) {
    return bForward(file, [&](Source& s) {
        return s.Writer().bModify(recordNumber, WriteOptions::FromBits(options), access);
    });
}

Flag CFileInterface::bModifyForward(File* file, int64_t recordNumber, uint32_t options, RecordAccess access) {
    // Takes no lock of its own, so the call counts as one entry, that of bModify.
    return bModify(file, recordNumber, options, access);
}

Flag CFileInterface::bDelete(File* file, int64_t recordNumber, RecordAccess access) {
    return bForward(file, [&](Source& s) { return s.Writer().bDelete(recordNumber, access); });
}

Flag CFileInterface::bDeleteAllRecords(File* file) {
    return bForward(file, [](Source& s) { return s.Table().bDeleteAllRecords(); });
}

// Record functions that a database has no counterpart for: some have a constant answer, the rest are refused.

Flag CFileInterface::bQuery34(File* file, int32_t* answer, uintptr_t) {
    // The constant is given only for an open file; otherwise the answer is left unset and the call
    // fails.
    return bForward(file, [&](Source&) { *answer = 1; });
}

Flag CFileInterface::bQuery31(File* file, int32_t* answer) {
    return bForward(file, [&](Source&) { *answer = 0; });
}

Flag CFileInterface::bCall24(File* file) {
    return bForward(file, Nothing);
}

Flag CFileInterface::bCall26(File* file, uintptr_t, uintptr_t) {
    return bForward(file, Nothing);
}

// Bypasses bForward: it resets no errors and remembers no source. The result is 0 whether or not
// the file is open, so only the reported error tells the two apart.
int64_t CFileInterface::nGetValue35(File* file) try {
    const ModuleLock lock;
    if (!pResolveSource(*file))
        bReportNotOpen(Here{8}, m_connection.Get());
    return 0;
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CFileInterface::bCall15(File* file, uintptr_t, uintptr_t, uintptr_t) {
    // The file must be open for the refusal to come from its source. Each refused function has its
    // own site number, which tells the reports apart.
    return bForward(file, [](Source& s) { return s.bUnsupported(Source::Site{10}); });
}

Flag CFileInterface::bCall16(File* file) {
    return bForward(file, [](Source& s) { return s.bUnsupported(Source::Site{11}); });
}

Flag CFileInterface::bCall23(File* file, uintptr_t, uintptr_t) {
    // Unlike bCall15, bCall16 and bCall37, this and bCall25 ask for a recoverable refusal.
    return bForward(file,
                    [](Source& s) { return s.bUnsupported(Source::Site{5}, Source::Refusal::Recoverable); });
}

Flag CFileInterface::bCall25(File* file, uintptr_t, uintptr_t, uintptr_t, uintptr_t) {
    return bForward(file,
                    [](Source& s) { return s.bUnsupported(Source::Site{7}, Source::Refusal::Recoverable); });
}

Flag CFileInterface::bCall37(File* file, uintptr_t, uintptr_t, uintptr_t, uintptr_t) {
    return bForward(file, [](Source& s) { return s.bUnsupported(Source::Site{13}); });
}

Flag CFileInterface::Unsupported11(File* file, uintptr_t) try {
    // Refused without going through bForward, so the remembered source and the file's open state
    // play no part in this function.
    return bReportNotSupported(*file, Here{6});
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CFileInterface::Unsupported57(File* file) try {
    return bReportNotSupported(*file, Here{3});
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CFileInterface::Unsupported58(File* file) try {
    return bReportNotSupported(*file, Here{4});
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

Flag CFileInterface::Unsupported59(File* file, uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t,
                                   uintptr_t) try {
    return bReportNotSupported(*file, Here{5});
} catch (...) {
    return FailAtEdge(m_errors.Get());
}

}  // namespace ov
