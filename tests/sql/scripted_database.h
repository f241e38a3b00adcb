// A database of any kind that runs nothing: it keeps the SQL it is sent and answers with prepared rows.
#pragma once

#include <gmock/gmock.h>

#include <deque>
#include <string>
#include <vector>

#include "foundation/text/sql_text.h"
#include "framework/driver/driver.h"
#include "framework/ports/cursor.h"
#include "framework/record/item_value_buffer.h"
#include "framework/record/sql_data_item.h"
#include "framework/services/module_lock.h"
#include "framework/source/record_source.h"
#include "sql/connection/database_kind.h"
#include "sql/connection/type_name_map.h"
#include "sql/functions/sql_functions.h"
#include "sql/result/sql_result.h"
#include "sql/statement/sql_statement.h"
#include "testbed/host/connection_description.h"
#include "testbed/values/script_value.h"

namespace ov::test {

using testbed::Narrow;
using testbed::Value;
using testbed::Widen;

// Stands in for a database: SQL that is sent to it is kept, and prepared rows are given back. The
// fixture owns one Script, and the driver, its connections and their results all work on that same
// object. A result takes the next answer when its statement is executed, so a test has to queue
// the answers beforehand, in the order in which the statements will come. Fetching then walks
// through the result's own copy of the rows.
struct Script {
    using Rows = std::vector<std::vector<Value>>;  // the first holds the names of the columns

    std::vector<std::string> sent;
    std::deque<Rows> answers;  // one for each statement; without any left, a statement gives no columns
    std::string refused;       // the statement that fails
};

// Its results run the script, when it has one.
class ScriptedConnection final : public CConnectionBase {
public:
    // Without a script the connection can still describe tables and hold a dialect, but pNewResult
    // gives null.
    ScriptedConnection(TextView key, IConnectionDescription& description, CodePage codePage = kWideCodePage,
                       Script* script = nullptr)
        : CConnectionBase(key, description, codePage), m_script(script) {}

    bool bOpen(CErrorContext*) override { return true; }
    bool bIsOpen() const override { return true; }
    bool bClose(CErrorContext*) override { return true; }
    void FillTypeNames(CSqlTypeNameMap& names) override { names.SetTypeName({ItemType::Time}, u"TIME(%d)"); }

    // Descriptions and buffers of the framework's own form; no source, statement or catalogue.
    Ref<CTableDescription> pNewTableDescription() override { return MakeRef<CTableDescription>(*this); }
    Ref<CRecordSource> pNewRecordSource(CTableDescription*, CErrorContext*) override { return nullptr; }
    Ref<ICursor> pNewCursor(ICursorOwner&) override { return nullptr; }
    Ref<IStatement> pNewSqlStatement() override { return nullptr; }
    Ref<CDataItem> pNewDataItem(IItemDescription& description) override {
        const ItemType type = description.nGetType();
        // Relies on the order of ItemType: what lies at or below None or above Decimal gets no
        // item, and neither does NoItem.
        if (type <= ItemType::None || type == ItemType::NoItem || type > ItemType::Decimal)
            return nullptr;
        return MakeRef<CSqlDataItem>(description);
    }
    // Defined further down, because it needs the complete ScriptedResult.
    Ref<CSqlResult> pNewResult() override;
    Ref<CItemValueBuffer> pNewValueBuffer() override { return MakeRef<CItemValueBuffer>(this); }
    bool bTableExists(bool&, TextView, CErrorContext*) override { return false; }
    bool bListTables(CTypedValue&, uint32_t, CErrorContext*) override { return false; }
    bool bListRelations(CTypedValue&, TextView, ITableDescription*, uint32_t, CErrorContext*) override {
        return false;
    }

    // This and the using lines below let a test set what otherwise only the connection itself can
    // set.
    void SetKind(DatabaseKind kind) { SetDialect(DialectOf(kind)); }
    using CConnectionBase::SetBinaryLiteralAffixes;
    using CConnectionBase::SetClientInfo;
    using CConnectionBase::SetLikeLiterals;
    using CConnectionBase::SetQuoteChars;
    using CConnectionBase::SetServerInfo;

private:
    // Not owned, so the script must outlive the connection.
    Script* const m_script;
};

// One statement's run over the script. It is not final, so a test can derive from it to reach
// protected members.
class ScriptedResult : public CSqlResult {
public:
    ScriptedResult(CConnectionBase& connection, Script& script) : CSqlResult(connection), m_script(script) {}

    bool bExecuteWideText(TextView sql, CErrorContext*) override {
        // Kept before the outcome is known, so a refused statement shows up in `sent` too.
        m_script.sent.push_back(Narrow(sql));
        // An answer is used up even by a statement that is then refused. With none left, m_rows
        // and m_columnCount stay as they are.
        if (!m_script.answers.empty()) {
            // Copied before pop_front destroys the original.
            m_rows = m_script.answers.front();
            m_script.answers.pop_front();
            // Needs the row of names, so an answer must never be wholly empty.
            m_columnCount = static_cast<int32_t>(m_rows[0].size());
        }
        // Compares the whole text, not its start.
        return Narrow(sql) != m_script.refused;
    }
    bool bFetchNext(CErrorContext*) override {
        // Position 0 is the first data row, which is m_rows[1]. With names and one row the size is
        // 2: the first fetch gives 0 + 1 < 2, a row, and the second gives 1 + 1 >= 2, the end.
        m_atEnd = ++m_rowPosition + 1 >= std::ssize(m_rows);
        // Reaching the end is no failure; m_atEnd alone tells of it.
        return true;
    }
    bool bReadColumn(CItemValueBuffer& buffer, int32_t index, CErrorContext* errors) override {
        // The added 1 steps over the names. An index outside the rows or columns throws.
        const Value& value = m_rows.at(static_cast<size_t>(m_rowPosition) + 1).at(static_cast<size_t>(index));
        return buffer.bSetFromValue(*value.Typed(), errors);
    }
    bool bBuildColumnDescriptors(CErrorContext*) override {
        // The names are the only thing the script knows about its columns, and they need an answer
        // to have been taken.
        for (const Value& name : m_rows[0])
            m_columns.emplace_back().name = Widen(name.Text());
        return true;
    }

private:
    Script& m_script;
    Script::Rows m_rows;
};

inline Ref<CSqlResult> ScriptedConnection::pNewResult() {
    return m_script ? MakeRef<ScriptedResult>(*this, *m_script) : nullptr;
}

// Adds no behaviour, so what is tested is CSqlFunctions as it stands.
class ScriptedFunctions final : public CSqlFunctions {
public:
    ScriptedFunctions(CDriver& driver, CErrorContext& errors) : CSqlFunctions(driver, errors) {}
};

class ScriptedDriver final : public CDriver {
public:
    explicit ScriptedDriver(Script& script) : m_script(script) {}

    Ref<IConnection> pNewConnection(TextView key, IConnectionDescription& description) override {
        // All connections of one driver share the script, so `sent` holds their statements in one
        // common order.
        return MakeRef<ScriptedConnection>(key, description, kWideCodePage, &m_script);
    }
    Ref<ISqlService> pNewSqlFunctions(CErrorContext& errors) override {
        return MakeRef<ScriptedFunctions>(*this, errors);
    }

private:
    Script& m_script;
};

class ScriptedDatabaseTest : public testing::Test {
protected:
    // The module is started once for all tests of a suite, not for each test.
    static void SetUpTestSuite() { StartModule(); }
    static void TearDownTestSuite() { StopModule(); }

    // A new connection, which lasts as long as the test.
    ScriptedConnection& Connect(DatabaseKind kind = DatabaseKind::Unknown,
                                const testbed::ConnectionSettings& settings = {}) {
        int32_t id = 0;
        EXPECT_TRUE(functions.bConnect(&id, MakeRef<testbed::ConnectionDescription>(settings).Get()));
        // The cast holds because ScriptedDriver makes no other kind of connection.
        auto& connection = static_cast<ScriptedConnection&>(*driver->pFindConnectionById(id));
        connection.SetKind(kind);
        // Failure must report what the test does, not what connecting may have left.
        errors->Reset();
        return connection;
    }

    // What a failed writer gives in place of a text.
    std::string Failure() const { return "error " + std::to_string(errors->nGetErrorId()); }

    // Declared before the driver, which refers to it, and so destroyed after it. The two members
    // below the driver point into the driver in turn.
    Script script;
    const Ref<ScriptedDriver> driver = MakeRef<ScriptedDriver>(script);
    ISqlService& functions = *driver->pGetSqlFunctions();
    CErrorContext* const errors = &driver->ErrorContext();
};

}  // namespace ov::test
