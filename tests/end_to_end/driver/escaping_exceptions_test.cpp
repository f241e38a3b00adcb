// Nothing thrown inside the module reaches the host, whose compiler could not catch it: neither a module
// error nor an exhausted heap. Each kind of entry is called with its first allocation failing, then its
// second, and so on until a call needs no more; every call must come back, with an error where it failed.
#include <cstdlib>
#include <functional>
#include <new>

#include "foundation/errors/error_id.h"
#include "positions.h"
#include "testbed/host/module.h"
#include "testbed/host/sql_connection.h"

namespace {

// This program's heap, which the module shares. -1 lets every allocation through.
thread_local int64_t tnAllocationsLeft = -1;
thread_local bool tbFailedOne = false;

bool bFailsNow() {
    if (tnAllocationsLeft < 0)
        return false;
    if (tnAllocationsLeft-- > 0)
        return false;
    tbFailedOne = true;
    return true;
}

void* pAllocate(std::size_t size) {
    return bFailsNow() ? nullptr : std::malloc(size == 0 ? 1 : size);
}

void* pAllocateOrThrow(std::size_t size) {
    if (void* block = pAllocate(size))
        return block;
    throw std::bad_alloc();
}

}  // namespace

// The whole family but the aligned forms, which the module does not use, so that every block goes back the
// way that it came.
void* operator new(std::size_t size) {
    return pAllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return pAllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return pAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return pAllocate(size);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}

namespace ov::testbed {
namespace {

constexpr int64_t kMostAllocations = 5000;

struct EscapingExceptions : Positions {
    void SetUp() override {
        if (kIs32Bit)
            GTEST_SKIP() << "in this build the module has a heap of its own, which this program cannot fail";
    }

    // An entry answers whether it succeeded; `errors` is where it tells why not.
    struct Entry {
        const char* name;
        std::function<bool()> call;
        IErrorContext* errors = nullptr;  // if not only the driver's
    };

    // Fails each allocation of the entry in turn. Answers how many it made.
    int64_t nFailEachAllocation(const Entry& entry) {
        for (int64_t n = 0; n < kMostAllocations; ++n) {
            tbFailedOne = false;
            toldBeforeCleanUp = false;
            tnAllocationsLeft = n;
            bool done = false;
            bool escaped = false;
            try {
                done = entry.call();
            } catch (...) {
                escaped = true;
            }
            tnAllocationsLeft = -1;
            EXPECT_FALSE(escaped) << entry.name << ": an exception left it at allocation " << n;
            if (!tbFailedOne || escaped)
                return n;
            const bool told = toldBeforeCleanUp ||
                              driver.pGetErrorContext()->nGetLevel() != ErrorLevel::None ||
                              (entry.errors && entry.errors->nGetLevel() != ErrorLevel::None);
            EXPECT_TRUE(done || told) << entry.name << ": no error at allocation " << n;
        }
        ADD_FAILURE() << entry.name << " never ran to its end";
        return kMostAllocations;
    }

    Session session{driver, settings};
    // For an entry whose clean-up resets the context that told of its failure.
    bool toldBeforeCleanUp = false;

    void ExpectEachComesBack(std::initializer_list<Entry> entries) {
        for (const Entry& entry : entries)
            EXPECT_GT(nFailEachAllocation(entry), 0) << entry.name << " allocates nothing";
    }
};

TEST_F(EscapingExceptions, FromTheExportsAndTheDriver) {
    ExpectEachComesBack({
        {"piQueryInterface",
         [] {
             IDriver* other = TheModule().piQueryInterface();
             return other && other->Release() >= 0;
         }},
        {"driver, new error context",
         [&] {
             IErrorContext* errors = driver.pNewErrorContext();
             return errors && !errors->pDestroy(1);
         }},
        {"driver, list of tables", [&] { return driver.bListTables(v, connection.Get(), 0) != 0; }},
    });
}

TEST_F(EscapingExceptions, FromTheFileInterfaceAndTheRecordImage) {
    DataFile file(session, parts);
    IFileInterface& table = file.Interface();
    const Ref<IItemDescription> id(ItemAt(*parts, 0));
    const Value unfit("abc");
    ExpectEachComesBack({
        {"file interface, read",
         [&] {
             return table.bReadByKey(file.File(), u"id", ReadMode::First, 1, RecordAccess::Unlocked, 0, 0) !=
                    0;
         },
         table.pGetErrorContext(file.File())},
        {"record image, clone",
         [&] {
             DataFile::Image image = file.CurrentImage();
             IRecordImage* clone = image->pClone();
             return clone && !clone->pDestroy(1);
         },
         table.pGetErrorContext(file.File())},
        {"record image, clone of a refused edit",
         [&] {
             DataFile::Image image = file.CurrentImage();
             image->WriteValue(id.Get(), *unfit.Typed(), 0);
             IRecordImage* clone = image->pClone();
             return clone && !clone->pDestroy(1);
         },
         table.pGetErrorContext(file.File())},
    });
}

// However far a refused write gets before the heap runs out, the add that follows must not store the item's
// earlier value in its place.
TEST_F(EscapingExceptions, AWriteCutShortLeavesNoValueForAnAdd) {
    DataFile file(session, parts);
    IFileInterface& table = file.Interface();
    const Ref<IItemDescription> id(ItemAt(*parts, 0));
    const Value unfit("abc");
    int64_t n = 0;
    for (bool failed = true; failed && n < kMostAllocations; ++n) {
        ASSERT_TRUE(file.First("id"));
        file.Set("id", Value(int32_t(100 + n)));
        const DataFile::Image image = file.CurrentImage();
        tbFailedOne = false;
        tnAllocationsLeft = n;
        image->WriteValue(id.Get(), *unfit.Typed(), 0);
        tnAllocationsLeft = -1;
        failed = tbFailedOne;
        EXPECT_FALSE(table.bAdd(file.File(), 0, RecordAccess::Unlocked)) << "allocation " << n;
    }
    EXPECT_GT(n, 1);
    EXPECT_EQ(database.Line("SELECT COUNT(*) FROM part"), "3");
}

// The module's own exhausted heap, met while a row's values are converted, is no failure of the provider's:
// the read fails with its error, and the connection serves the next read as before. A moment read into a
// text item makes its digits on the heap.
TEST_F(EscapingExceptions, AReadThatTheHeapCutsShortKeepsItsConnection) {
    database.Execute("CREATE TABLE log (id INTEGER PRIMARY KEY, made {timestamp})");
    database.Execute(
        "INSERT INTO log VALUES (1, {ts '2024-02-29 13:14:15'}), (2, {ts '2025-03-01 00:00:01'})");
    const Ref<ITableDescription> log = DeclareTable(
        "log",
        {{"id", ItemType::Int32, 0, KeyFlag::Primary}, {"made", ItemType::Text, sizeof "YYYYMMDD HHMMSS"}});
    DataFile file(session, log);
    IFileInterface& table = file.Interface();
    int64_t n = 0;
    for (bool failed = true; failed && n < kMostAllocations; ++n) {
        ASSERT_TRUE(file.First("id"));
        tbFailedOne = false;
        tnAllocationsLeft = n;
        const bool read =
            table.bReadByKey(file.File(), u"id", ReadMode::Next, 1, RecordAccess::Unlocked, 0, 0);
        tnAllocationsLeft = -1;
        failed = tbFailedOne;
        EXPECT_TRUE(read || failed) << "allocation " << n;
        if (!read) {
            const ModuleError told(*table.pGetErrorContext(file.File()));
            EXPECT_NE(told.level, ErrorLevel::None) << "allocation " << n;
            EXPECT_NE(told.id, uint32_t(ErrorId::ProviderException)) << "allocation " << n;
        }
        const ModuleError after = ErrorOf([&] {
            session.Begin();
            session.Commit();
            EXPECT_TRUE(file.First("id"));
            EXPECT_TRUE(file.Next("id"));
            EXPECT_EQ(file.Get("made").Text(), "20250301 000001");
        });
        ASSERT_EQ(after.id, 0u) << "allocation " << n << ": " << after.what();
    }
    EXPECT_GT(n, 1);
}

TEST_F(EscapingExceptions, FromTheDescriptionsAndTheErrorContext) {
    const auto table = Ref<ITableDescription>::Adopt(driver.pDescribeTableOn(u"part", connection.Get()));
    ASSERT_TRUE(table);
    const Ref<IItemDescription> item(ItemAt(*table, 1));
    ExpectEachComesBack({
        {"item description, clone",
         [&] {
             IItemDescription* clone = item->pCloneItem(table.Get(), 0, nullptr);
             return clone && clone->Release() >= 0;
         }},
        {"table description, clone",
         [&] {
             ITableDescription* clone = table->pCloneTable(0, nullptr);
             return clone && clone->Release() >= 0;
         }},
        {"error context, message",
         [&] {
             d.Call(21, c, u"missing");
             return *driver.pGetErrorContext()->pszGetMessage() != u'\0';
         }},
    });
}

TEST_F(EscapingExceptions, FromTheSqlFunctions) {
    ISqlFunctions& sql = *driver.pGetExtension(IDriver::kSqlFunctionsExtension);
    ExpectEachComesBack({
        {"SQL functions, connect, run and fetch",
         [&] {
             int32_t id = 0;
             int32_t statement = 0;
             const bool done = sql.bConnect(&id, connection.Get()) &&
                               sql.bExecute(&statement, id, u"SELECT name FROM part", nullptr, 0) &&
                               sql.bFetch(_, statement, 0);
             toldBeforeCleanUp = sql.pGetErrorContext()->nGetLevel() != ErrorLevel::None;
             if (statement)
                 sql.bFreeStatement(_, statement, _);
             if (id)
                 sql.bDisconnect(id);
             return done;
         },
         sql.pGetErrorContext()},
    });
    sql.Release();
}

}  // namespace
}  // namespace ov::testbed
