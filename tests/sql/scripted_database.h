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

struct Script {
    using Rows = std::vector<std::vector<Value>>;  // the first holds the names of the columns

    std::vector<std::string> sent;
    std::deque<Rows> answers;  // one for each statement; without any left, a statement gives no columns
    std::string refused;       // the statement that fails
};

class ScriptedConnection final : public CConnectionBase {
public:
    ScriptedConnection(TextView key, IConnectionDescription& description, CodePage codePage = kWideCodePage)
        : CConnectionBase(key, description, codePage) {}

    // It runs no cursor.
    Ref<ICursor> pNewCursor(ICursorOwner&) override { return nullptr; }
    bool bOpen(CErrorContext*) override { return true; }
    bool bIsOpen() const override { return true; }
    bool bClose(CErrorContext*) override { return true; }
    void FillTypeNames(CSqlTypeNameMap& names) override { names.SetTypeName({ItemType::Time}, u"TIME(%d)"); }

    void SetKind(DatabaseKind kind) { SetDialect(DialectOf(kind)); }
    using CConnectionBase::SetBinaryLiteralAffixes;
    using CConnectionBase::SetClientInfo;
    using CConnectionBase::SetLikeLiterals;
    using CConnectionBase::SetQuoteChars;
    using CConnectionBase::SetServerInfo;
};

class ScriptedResult : public CSqlResult {
public:
    ScriptedResult(CConnectionBase& connection, Script& script) : CSqlResult(connection), m_script(script) {}

    bool bExecuteWideText(TextView sql, CErrorContext*) override {
        m_script.sent.push_back(Narrow(sql));
        if (!m_script.answers.empty()) {
            m_rows = m_script.answers.front();
            m_script.answers.pop_front();
            m_columnCount = static_cast<int32_t>(m_rows[0].size());
        }
        return Narrow(sql) != m_script.refused;
    }
    bool bFetchNext(CErrorContext*) override {
        m_atEnd = ++m_rowPosition + 1 >= std::ssize(m_rows);
        return true;
    }
    bool bReadColumn(CItemValueBuffer& buffer, int32_t index, CErrorContext* errors) override {
        const Value& value = m_rows.at(static_cast<size_t>(m_rowPosition) + 1).at(static_cast<size_t>(index));
        return buffer.bSetFromValue(*value.Typed(), errors);
    }
    bool bBuildColumnDescriptors(CErrorContext*) override {
        for (const Value& name : m_rows[0])
            m_columns.emplace_back().name = Widen(name.Text());
        return true;
    }

private:
    Script& m_script;
    Script::Rows m_rows;
};

class ScriptedFunctions final : public CSqlFunctions {
public:
    ScriptedFunctions(CDriver& driver, CErrorContext& errors, Script& script)
        : CSqlFunctions(driver, errors), m_script(script) {}

    Ref<CSqlResult> pNewResult(CConnectionBase& connection) override {
        return MakeRef<ScriptedResult>(connection, m_script);
    }

private:
    Script& m_script;
};

class ScriptedDriver final : public CDriver {
public:
    explicit ScriptedDriver(Script& script) : m_script(script) {}

    Ref<CRecordSource> pNewRecordSource(CTableDescription*, IConnection&, CErrorContext*) override {
        return nullptr;
    }
    Ref<IStatement> pNewSqlStatement(IConnection&) override { return nullptr; }
    Ref<IValueRef> pNewValueRef(CItemValueBuffer&, size_t, ValueRefFlags, TextView) override {
        return nullptr;
    }
    Ref<CItemValueBuffer> pNewValueBuffer(IConnection& connection) override {
        return MakeRef<CItemValueBuffer>(&connection);
    }
    Ref<IConnection> pNewConnection(TextView key, IConnectionDescription& description) override {
        return MakeRef<ScriptedConnection>(key, description);
    }
    Ref<ISqlService> pNewSqlFunctions(CErrorContext& errors) override {
        return MakeRef<ScriptedFunctions>(*this, errors, m_script);
    }

private:
    Script& m_script;
};

class ScriptedDatabaseTest : public testing::Test {
protected:
    static void SetUpTestSuite() { StartModule(); }
    static void TearDownTestSuite() { StopModule(); }

    // A new connection, which lasts as long as the test.
    ScriptedConnection& Connect(DatabaseKind kind = DatabaseKind::Unknown,
                                const testbed::ConnectionSettings& settings = {}) {
        int32_t id = 0;
        EXPECT_TRUE(functions.bConnect(&id, MakeRef<testbed::ConnectionDescription>(settings).Get()));
        auto& connection = static_cast<ScriptedConnection&>(*driver->pFindConnectionById(id));
        connection.SetKind(kind);
        errors->Reset();
        return connection;
    }

    // What a failed writer gives in place of a text.
    std::string Failure() const { return "error " + std::to_string(errors->nGetErrorId()); }

    Script script;
    const Ref<ScriptedDriver> driver = MakeRef<ScriptedDriver>(script);
    ISqlService& functions = *driver->pGetSqlFunctions();
    CErrorContext* const errors = &driver->ErrorContext();
};

}  // namespace ov::test
