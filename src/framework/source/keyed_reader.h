// Reading a record source in the order of a key.
#pragma once

#include "framework/ports/statement.h"
#include "framework/source/source_part.h"
#include "framework/source/source_requests.h"

namespace ov {

// Part of its source: each key has its own cursor, and a read runs the key's SELECT or moves on its result.
class CKeyedReader : public CSourcePart {
public:
    using CSourcePart::CSourcePart;

    bool bReadByKey(KeyedRead read);
    bool bChangeKey(TextView keyName, ReadOptions options);
    bool bGetFound(TextView keyName, bool& notFound);
    bool bGetCursorBounds(TextView keyName, bool& matches, bool& found);
    // Closes the cursor and writes its SELECT, without running it.
    bool bPrepareSelect(IStatement& statement, ICursor& cursor, const SelectOrder& order, bool withFilter,
                        int64_t requestedCount, CErrorContext* errors);
    bool bCheckFilterAllowed(const ICursor& cursor) const;
    bool bOwnerServes(const ICursor& cursor) const;
    bool bCanBorrowRows(const ICursor& cursor) const;
    bool bRunForKey(ICursor& cursor, const KeyedRead& read);
    bool bExecuteSelect(ICursor& cursor, const KeyedRead& read, bool withFilter, CErrorContext* errors);
    bool bReadOnCursor(ICursor& cursor, const KeyedRead& read, CErrorContext* errors);

private:
    void AdoptQueryResult(KeyedRead& read);
    void TakeReadOptions(ICursor& cursor, const KeyedRead& read) const;
    bool bStartRead(ICursor& cursor, KeyedRead& read);
    bool bMustRunQuery(const ICursor& cursor, const KeyedRead& read) const;
    bool bStartOnSharedRows(ICursor& cursor, const KeyedRead& read, bool sameOrder, bool& runQuery);
    bool bContinueRead(ICursor& cursor, const KeyedRead& read);
    bool bResumeRead(ICursor& cursor, const KeyedRead& read);
    bool bStepSearch(ICursor& cursor, const KeyedRead& read, CErrorContext* errors);
    void SetFetchWindow(IStatement& statement, TextView keyName, int64_t requestedCount) const;
    bool bKeyAllowsWindow(TextView keyName) const;
};

}  // namespace ov
