// What the framework needs of the cursor of one key.
#pragma once

#include <cstdint>

#include "foundation/errors/site.h"
#include "foundation/ref_object.h"
#include "framework/ports/change_kind.h"
#include "framework/ports/statement.h"
#include "ov/record_options.h"

namespace ov {

class CDataItem;
class CErrorContext;
class CItemValueBuffer;
class CKeyRange;
class CRecord;
class CRecordFilter;
class CTableDescription;
class CTypedValue;
class ICursor;
class ICursorCaches;
class ICursorPosition;
class ICursorReading;
class ICursorRows;
class ICursorSearch;
class ISavedPosition;
struct CursorRow;

enum class Match;
enum class KeyDirection { Forward = 0, Backward = 1, None = 4 };

// What a read does with the record that it lands on.
enum class Delivery {
    Record,    // it becomes the layout's current record, and the saved one against which changes are told
    Values,    // it becomes the current record only
    Position,  // the layout, with the host's edits, is left alone: the record is known to be the saved one
};

// A move in the order of a key. First with a count of 3 is the third record.
struct Move {
    ReadMode mode = ReadMode::First;
    int64_t count = 1;
    Delivery delivery = Delivery::Record;
};

constexpr KeyDirection eDirectionOf(ReadMode mode) {
    return bReadsForward(mode) ? KeyDirection::Forward : KeyDirection::Backward;
}

// The order of a SELECT. Without a key name, and unless the options ask for the query's own, it has none.
struct SelectOrder {
    TextView keyName;
    bool forward = true;
    ReadOptions options;
};

// A write that has reached the database. The layout's current record holds the row as it is now, and the
// saved record as it was.
struct RecordChange {
    ChangeKind kind;
    int tableRow = kNoRow;  // in the table owner's loaded cache
    const ICursor* writer = nullptr;
    WriteOptions options;
};

// A cursor runs a SELECT and moves on its result. It remembers the record that it stands on, so that it can
// outlive the result: when a write, a filter or the end of a transaction makes the result useless, the record
// source runs a new SELECT for the rows beyond that record.
//
// Its record source outlives it, and the module lock is held. Beside its key, its options and its statements
// it has a face for each task, which the caller asks for: Reading(), Rows(), Caches(), Position() and
// Search(). A statement that it is handed must be one of its access method. What fails is reported into
// `errors`.
class ICursor : public CRefObject {
public:
    ICursorReading& Reading() { return *m_faces.reading; }
    const ICursorReading& Reading() const { return *m_faces.reading; }
    ICursorRows& Rows() { return *m_faces.rows; }
    const ICursorRows& Rows() const { return *m_faces.rows; }
    ICursorCaches& Caches() { return *m_faces.caches; }
    const ICursorCaches& Caches() const { return *m_faces.caches; }
    ICursorPosition& Position() { return *m_faces.position; }
    const ICursorPosition& Position() const { return *m_faces.position; }
    ICursorSearch& Search() { return *m_faces.search; }
    const ICursorSearch& Search() const { return *m_faces.search; }

    // The name that the record source keeps it under; setting it also sets the current key name. Both names
    // are views of the cursor's own copies, valid until they are set again.
    virtual TextView pszGetRegisteredKeyName() const = 0;
    virtual void Register(TextView keyName) = 0;
    // The key in whose order it reads; empty for none.
    virtual TextView pszGetKeyName() const = 0;
    virtual void SetKeyName(TextView keyName) = 0;
    virtual ReadOptions GetReadOptions() const = 0;
    virtual void SetReadOptions(ReadOptions options) = 0;
    virtual RecordAccess eGetAccess() const = 0;
    virtual void SetAccess(RecordAccess access) = 0;

    // Statements. The one attached is held until another is attached or the cursor is closed.
    // Closes the cursor, attaches the statement and writes the text of that kind into it.
    virtual bool bWriteStatement(StatementKind kind, IStatement& statement, WriteOptions options,
                                 CErrorContext* errors) = 0;
    // Writes the key range and, if wanted, the filter as a condition for the next SELECT, and notes which
    // rows the range keeps out. True, writing nothing, when neither is active.
    virtual bool bApplyBounds(IStatement& condition, bool withFilter, CErrorContext* errors) = 0;
    // Attaches the statement and writes the SELECT of the source's rows into it; `condition` may be null.
    virtual bool bWriteSelect(IStatement& statement, const SelectOrder& order, const IStatement* condition,
                              CErrorContext* errors) = 0;
    // Lent; null when none is attached.
    virtual IStatement* pGetStatement() const = 0;
    // Runs the attached statement; the cursor then stands on no record. True, running nothing, when there is
    // no statement or its text is empty. A source that has no description from the database yet learns its
    // columns from the result.
    virtual bool bOpen(ReadOptions options, CErrorContext* errors) = 0;
    // Both reset the cursor and attach the statement, and then run it or only prepare it; an access method
    // that cannot prepare fails, reported as not supported.
    virtual bool bOpenStatement(IStatement& statement, ReadOptions options, CErrorContext* errors) = 0;
    virtual bool bPrepareStatement(IStatement& statement, CErrorContext* errors) = 0;
    // After a written INSERT or UPDATE has run: the layout's automatic identifier, if it has one and the
    // database numbered it, takes the number that the row now holds. True for every other kind; false,
    // reported, when that number cannot be read.
    virtual bool bTakeWrittenAutoId(StatementKind kind, WriteOptions options, CErrorContext* errors) = 0;
    // Runs the attached statement of a query source again; fails, reported, for one of no kind.
    virtual bool bExecuteStatement(ReadOptions options, CErrorContext* errors) = 0;
    // Fills the description from the last result's columns; a statement of no kind becomes a Select, or
    // Other when there are none.
    virtual bool bDescribeResultAndMarkKind(CTableDescription& description, CErrorContext* errors) = 0;
    // Lets go of the result and of the position; Close also of the statement.
    virtual void Reset() = 0;
    virtual void Close() = 0;
    // Lets go of the result for the end of a transaction, and stays on its record.
    virtual void ReleaseResult() = 0;

    // Reads the layout's saved record from the database again, through a SELECT of its own by the identifying
    // key, which stays attached.
    virtual bool bRereadCurrentRecord(CErrorContext* errors) = 0;
    // Counts the rows within the key range and the filter, and closes the cursor. -1, with the error
    // recorded, on failure.
    virtual bool bCountRecords(int64_t& count, CErrorContext* errors) = 0;

protected:
    // The parts of a cursor that implement its faces; they live as long as it does.
    struct Faces {
        ICursorReading* reading = nullptr;
        ICursorRows* rows = nullptr;
        ICursorCaches* caches = nullptr;
        ICursorPosition* position = nullptr;
        ICursorSearch* search = nullptr;
    };

    // Once, by the constructor of the cursor, when its parts are made.
    void SetFaces(const Faces& faces) { m_faces = faces; }

private:
    Faces m_faces;
};

}  // namespace ov
