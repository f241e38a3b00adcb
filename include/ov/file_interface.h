// The entry object of one table on one connection, behind the host's record functions.
#pragma once

#include <cstdint>

#include "ov/interface.h"
#include "ov/record_options.h"

namespace ov {

class CTypedValue;
class IErrorContext;
class IHostFileObject;
class ISqlModule;
class IKeyRequest;
class IRecordImage;
class ITableDescription;
struct TextHolder;

// Every data file open on the table goes through the same object, so each call names its file. Any thread may
// call. After a failure, pGetErrorContext tells why.
//
// Arguments that recur: `key` is the name of a key item. `recordNumber` must be 0, the current record. `save`
// is 1 to keep a copy of the record read, against which a modify tells what changed; with 0 that copy is made
// only when needed. `extra` is not read. The option bits are declared in ov/record_options.h.
class IFileInterface : public ICountedInterface {
public:
    static constexpr int32_t kKind = 11;
    static constexpr int32_t kRevision = 8;
    // The room, in characters, that bRestorePosition may write to.
    static constexpr int32_t kKeyNameRoom = 256;

    using File = IHostFileObject;

    // 7: that of the file's context, or the driver's when the context has no open file. Borrowed.
    virtual IErrorContext* pGetErrorContext(File* file) = 0;
    virtual Flag nGetOpenState(File* file) = 0;                         // 8: 1 when open
    virtual ITableDescription* pGetTableDescription() = 0;              // 9: with a reference, or null
    virtual Flag bQuery34(File* file, int32_t* answer, uintptr_t) = 0;  // 10: the answer is always 1
    virtual Flag Unsupported11(File* file, uintptr_t) = 0;
    virtual Flag bAttach(File* file, uintptr_t, uintptr_t) = 0;        // 12: registers the file, unopened
    virtual Flag bOpenOrCreate(File* file, uintptr_t, uintptr_t) = 0;  // 13
    virtual Flag bCreate(File* file, uintptr_t) = 0;                   // 14: drops an existing table first
    virtual Flag bOpen(File* file, uintptr_t, uintptr_t) = 0;          // 15
    // 16: gives a value to the context's files of this name.
    virtual Flag bSetContextValue(File* context, uintptr_t value) = 0;
    virtual Flag bClose(File* file) = 0;  // 17: succeeds also when the file is not open

    // 18: adds the current record.
    virtual Flag bAdd(File* file, uint32_t options, RecordAccess access) = 0;
    // 19: the same as bModify.
    virtual Flag bModifyForward(File* file, int64_t recordNumber, uint32_t options, RecordAccess access) = 0;
    virtual Flag bCall15(File* file, uintptr_t, uintptr_t, uintptr_t) = 0;            // 20: not supported
    virtual Flag bDelete(File* file, int64_t recordNumber, RecordAccess access) = 0;  // 21
    virtual Flag bModify(File* file, int64_t recordNumber, uint32_t options, RecordAccess access) = 0;  // 22

    // 23: goes to the first (forward) or last record whose key equals, or begins with, the value.
    virtual Flag bSeek(File* file, const char16_t* key, const CTypedValue* value, Flag exact, Flag save,
                       RecordAccess access, uintptr_t extra, Flag forward, uint32_t options) = 0;
    virtual Flag bCall16(File* file) = 0;  // 24: not supported
    // 25: reads the current record again.
    virtual Flag bRead(File* file, int64_t recordNumber, RecordAccess access, uintptr_t extra) = 0;
    // 26: first, last, next or previous. Running off the end is a success: ask bGetFound.
    virtual Flag bReadByKey(File* file, const char16_t* key, ReadMode mode, Flag save, RecordAccess access,
                            uintptr_t extra, uint32_t options) = 0;
    // 27: the same, `count` records at once.
    virtual Flag bReadOnKeyCursor(File* file, const char16_t* key, ReadMode mode, int64_t count, Flag save,
                                  RecordAccess access, uintptr_t extra, uint32_t options) = 0;
    virtual Flag bCall23(File* file, uintptr_t, uintptr_t) = 0;                        // 28: not supported
    virtual Flag bCall24(File* file) = 0;                                              // 29: does nothing
    virtual Flag bCall25(File* file, uintptr_t, uintptr_t, uintptr_t, uintptr_t) = 0;  // 30: not supported
    virtual Flag bCall26(File* file, uintptr_t, uintptr_t) = 0;                        // 31: does nothing
    // 32: *notFound is 1 when the last read on the key ran off the end.
    virtual Flag bGetFound(File* file, const char16_t* key, Flag* notFound) = 0;
    // 33: whether the record matches the search, and whether there is a record at all.
    virtual Flag bGetCursorBounds(File* file, const char16_t* key, Flag* matches, Flag* found) = 0;
    virtual Flag bSetLockMode(File* file, LockMode mode) = 0;  // 34
    virtual int64_t nGetValue35(File* file) = 0;               // 35: always 0
    // 36: *state is 128 for a deleted record.
    virtual Flag bGetRecordState(File* file, int64_t recordNumber, int32_t* state) = 0;

    // 37: keeps reads on the key between two bounds and to a parsed condition; each of the three may be null.
    virtual Flag bSetFilter(File* file, const char16_t* key, const CTypedValue* lower, Flag lowerInclusive,
                            const CTypedValue* upper, Flag upperInclusive, ISqlModule* condition) = 0;
    // 38: filters on a condition alone, and points *key at the name of the key it chose to read on. That text
    // is the module's, and lasts until the next such call on this object.
    virtual Flag bSetFilterFromItems(File* file, ISqlModule* condition, TextHolder* key) = 0;
    virtual Flag bActivateFilter(File* file, const char16_t* key, uintptr_t) = 0;    // 39
    virtual Flag bDeactivateFilter(File* file, const char16_t* key, uintptr_t) = 0;  // 40

    // 41: writes the name of the position's key to `key`, and frees the position unless told to keep it.
    virtual Flag bRestorePosition(File* file, int32_t position, char16_t* key, Flag keep,
                                  uint32_t options) = 0;
    virtual Flag bFreePosition(File* file, int32_t position) = 0;                                   // 42
    virtual Flag bSavePosition(File* file, const char16_t* key, int32_t* position, uintptr_t) = 0;  // 43
    virtual Flag bQuery31(File* file, int32_t* answer) = 0;  // 44: the answer is always 0
    // 45: counts the records; the read options say whether the filter applies.
    virtual Flag bCountOnCurrentCursor(File* file, int64_t* count, uint32_t countOptions,
                                       uint32_t readOptions) = 0;
    // 46, 47: a place in the order of a key, in thousandths.
    virtual Flag bGetPositionPerMille(File* file, const char16_t* key, int32_t* perMille, uintptr_t,
                                      uintptr_t) = 0;
    virtual Flag bMoveToPerMille(File* file, const char16_t* key, int32_t perMille, uintptr_t,
                                 uint32_t options) = 0;

    // 48, 49: a memo of the current record, by its index among the table's memos.
    virtual Flag bGetItemValue(File* file, int32_t memoIndex, CTypedValue* value) = 0;
    virtual Flag bSetItemValue(File* file, int32_t memoIndex, const CTypedValue* value) = 0;
    // 50: the image of the current record, with a reference for the host.
    virtual Flag bGetCurrentRecord(File* file, IRecordImage** image) = 0;
    // 51: makes the image the current record, and takes the host's reference back.
    virtual Flag bSetCurrentRecord(File* file, IRecordImage* image) = 0;
    // 52, 53: a memo's value from a file, and into one.
    virtual Flag bSetItemTextByIndex(File* file, int32_t memoIndex, const char16_t* path) = 0;
    virtual Flag bSaveMemoToFile(File* file, int32_t memoIndex, const char16_t* path) = 0;

    // 54: ends a search; a null key means the current one.
    virtual Flag bResetCursor(File* file, const char16_t* key) = 0;
    // 55: stays on the current record, and goes on from it in the order of another key.
    virtual Flag bChangeKey(File* file, const char16_t* key, uint32_t options) = 0;
    virtual Flag bCall37(File* file, uintptr_t, uintptr_t, uintptr_t, uintptr_t) = 0;  // 56: not supported
    virtual Flag Unsupported57(File* file) = 0;
    virtual Flag Unsupported58(File* file) = 0;
    virtual Flag Unsupported59(File* file, uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t,
                               uintptr_t) = 0;
    virtual Flag bDropClientResult(File* file) = 0;  // 60: forgets a query's rows held in memory
    // 61: *same is 1 when both positions are on one record.
    virtual Flag bComparePositions(File* file, int32_t first, int32_t second, Flag* same) = 0;
    virtual int32_t nReserved62() { return 0; }
    virtual int32_t nReserved63(uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t) { return 0; }
    virtual Flag bDeleteAllRecords(File* file) = 0;  // 64: open the file again afterwards
    virtual void Reserved65() {}
    virtual void Reserved66() {}
    virtual void Reserved67() {}
    virtual void Reserved68() {}
    virtual void Reserved69() {}
    virtual void Reserved70() {}
    virtual void Reserved71() {}
    virtual void Reserved72() {}
    virtual void Reserved73() {}
    virtual void Reserved74() {}
    virtual void Reserved75() {}
    virtual void Reserved76() {}
    virtual void Reserved77() {}
    virtual void Reserved78() {}
    virtual Flag bDropTable(File* file) = 0;     // 79: also closes the file
    virtual void* pDestroy(uint32_t flags) = 0;  // 80: the deleting position; use Release instead
    // 81: runs a query as this file; *hasRows tells whether there is a result to read. `key` may be null.
    virtual Flag bExecute(Flag* hasRows, File* file, const char16_t* name, ISqlModule* query,
                          uint32_t options, IKeyRequest* key) = 0;

protected:
    ~IFileInterface() = default;
};

}  // namespace ov
