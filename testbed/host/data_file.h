// The record functions of the host's language:
//
//     DataFile customers(session, "customer");
//     for (bool found = customers.First("name"); found; found = customers.Next())
//         std::cout << customers.Get("name").Text() << '\n';
//     customers.Add({{"name", "Ada"}, {"born", Value::Date("18151210")}});
//     customers.Filter("born < :limit", {{"limit", Value::Date("19000101")}});
//     DataFile names(session, Parsed("SELECT name, COUNT(*) AS n FROM customer GROUP BY name"));
//
// Whatever fails throws a ModuleError. Text is UTF-8.
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <utility>

#include "ov/file_interface.h"
#include "ov/record_image.h"
#include "testbed/host/host_file.h"
#include "testbed/host/session.h"
#include "testbed/values/script_value.h"

namespace ov::testbed {

enum class Opening { Open, OpenOrCreate, Create, Later };

// A statement to run. The SQL module parses it, unless the options say Unparsed.
struct QueryRun {
    std::string sql;
    Parameters parameters;
    OpenOptions options;
    std::string key;          // when given, the first record of this key is read at once
    ReadOptions readOptions;  // of that read
    std::string name;         // by default, one that no other query has
};

inline QueryRun Parsed(std::string sql, Parameters parameters = {}) {
    return {std::move(sql), std::move(parameters)};
}
inline QueryRun Unparsed(std::string sql, Parameters parameters = {}) {
    return {std::move(sql), std::move(parameters), OpenOption::Unparsed};
}

// One end of a filter; without a value it is open.
struct Bound {
    std::optional<Value> value;
    bool inclusive = true;
};

// One table or query, open in one context until it is closed or destroyed. The session must outlive it.
class DataFile {
public:
    using Assignments = std::initializer_list<std::pair<std::string_view, Value>>;

    // Opens a table as the database describes it.
    DataFile(Session& session, std::string_view table, uint32_t context = kMainContext);
    DataFile(Session& session, const Ref<ITableDescription>& table, Opening opening = Opening::Open,
             uint32_t context = kMainContext);
    // Runs a statement. One that gives no rows is not open, and has no record functions.
    DataFile(Session& session, const QueryRun& query, uint32_t context = kMainContext);
    ~DataFile();

    // The table.

    void Open(Opening opening = Opening::Open);  // Create drops a table that exists
    void Close();
    void Drop();
    void DeleteAll();  // which also closes it
    bool bIsOpen() { return m_interface && m_interface->nGetOpenState(&m_file); }

    // Moves answer whether they found a record. Without a key, they go on with the one used last.

    bool First(std::string_view key = {}) { return Move(ReadMode::First, 1, key); }
    bool Last(std::string_view key = {}) { return Move(ReadMode::Last, 1, key); }
    bool Next(std::string_view key = {}) { return Move(ReadMode::Next, 1, key); }
    bool Previous(std::string_view key = {}) { return Move(ReadMode::Previous, 1, key); }
    bool Move(ReadMode mode, int64_t count, std::string_view key = {});
    void ChangeKey(std::string_view key);
    // Reads the current record again, and answers whether it still exists.
    bool Reread();
    // These hold for all later calls.
    void SetReadOptions(ReadOptions options) { m_readOptions = options; }
    void SetAccess(RecordAccess access) { m_access = access; }

    // Searches answer whether a record matches. When none does they may stop on a neighbour: ask bIsOut.

    bool Seek(std::string_view key, const Value& value) { return Search(key, value, true, true); }
    bool SeekLast(std::string_view key, const Value& value) { return Search(key, value, true, false); }
    bool SeekPrefix(std::string_view key, const Value& value) { return Search(key, value, false, true); }
    bool SeekLastPrefix(std::string_view key, const Value& value) { return Search(key, value, false, false); }
    bool bMatches();
    bool bIsOut();  // the last move or search ran off the end
    void EndSearch();
    // The value of a composite key, from those of its first components.
    Value KeyValue(std::string_view key, std::initializer_list<Value> parts) const {
        return KeyValue(key, std::span(parts.begin(), parts.size()));
    }
    Value KeyValue(std::string_view key, std::span<const Value> parts) const;

    // Filters. The second form answers the key that the module chose, which becomes the one used last.

    void Filter(std::string_view key, const Bound& lower, const Bound& upper,
                std::string_view condition = {});
    std::string Filter(std::string_view condition, const Parameters& parameters = {});
    void EnableFilter(bool enabled);

    // Positions and counts, on the key used last.

    int32_t SavePosition();
    void RestorePosition(int32_t position, bool keep = false, RestoreOptions options = {});
    void FreePosition(int32_t position) { Check(m_interface->bFreePosition(&m_file, position)); }
    bool bSamePosition(int32_t first, int32_t second);
    int32_t nPerMille();
    void MoveToPerMille(int32_t perMille);
    int64_t Count(ReadOptions options = {});
    int64_t CountFiltered() { return Count(ReadOption::BrowsedSet); }

    // The current record, memos included.

    Value Get(std::string_view item, int32_t element = 0);
    void Set(std::string_view item, const Value& value, int32_t element = 0);
    void Set(Assignments values);
    void Clear();  // every item takes its default, or NULL
    // The texts of the items named, or of all, joined by '|'.
    std::string Row(std::initializer_list<std::string_view> items = {});
    void LoadMemo(std::string_view item, std::string_view path);
    void SaveMemo(std::string_view item, std::string_view path);
    bool bIsDeleted();

    // The image of the current record for as long as it is held, to read many items with one call.
    struct GiveBack {
        void operator()(IRecordImage* image) const { image->pDestroy(1); }
    };
    using Image = std::unique_ptr<IRecordImage, GiveBack>;
    Image CurrentImage();

    // Writes.

    void Add(WriteOptions options = {}) { Check(m_interface->bAdd(&m_file, options.nBits(), m_access)); }
    void Add(Assignments values, WriteOptions options = {});  // of a cleared record
    void Modify(WriteOptions options = {}) {
        Check(m_interface->bModify(&m_file, 0, options.nBits(), m_access));
    }
    void Modify(Assignments values, WriteOptions options = {});
    void Delete() { Check(m_interface->bDelete(&m_file, 0, m_access)); }

    // For calls that have no function here.

    IFileInterface& Interface() const { return *m_interface; }
    HostFile* File() { return &m_file; }
    ITableDescription& Description() const { return *m_table; }
    Ref<IItemDescription> Item(std::string_view name) const;
    ModuleError LastError();
    void Check(Flag done);

private:
    void TakeInterface(IFileInterface* counted);
    const char16_t* pszUseKey(std::string_view key = {});
    bool Search(std::string_view key, const Value& value, bool exact, bool forward);
    int32_t nMemoIndex(const IItemDescription& item) const;
    Value Read(const IItemDescription& item, int32_t element);
    void Write(const IItemDescription& item, const Value& value, int32_t element);

    Session& m_session;
    HostFile m_file;
    Ref<IFileInterface> m_interface;
    Ref<ITableDescription> m_table;
    std::optional<CWideString> m_queryName;
    CWideString m_key;
    ReadOptions m_readOptions;
    RecordAccess m_access = RecordAccess::Unlocked;
};

}  // namespace ov::testbed
