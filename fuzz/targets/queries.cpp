// A query of the host's, with a parameter, rewritten for each kind of database.
#include "foundation/values/typed_value.h"
#include "framework/description/query_description.h"
#include "fuzz/targets/offline.h"
#include "fuzz/targets/sql_reader.h"
#include "fuzz/targets/targets.h"
#include "sql/statement/sql_statement.h"
#include "testbed/host/host_table.h"
#include "testbed/sqlmodule/sql_module.h"

namespace ov::fuzz {
namespace {

// Null when the host would not have taken the text, or a number in it.
Ref<ISqlModule> pParse(TextView sql, const testbed::Parameters& parameters) {
    const testbed::TableFinder tables = testbed::AmongTables({
        testbed::DeclareTable("t", {{"n", ItemType::Int32, 0, KeyFlag::Primary},
                                    {"s", ItemType::WideText, 10},
                                    {"d", ItemType::Date},
                                    {"h", ItemType::Time},
                                    {"m", ItemType::DateTime}}),
        testbed::DeclareTable("it's odd", {{"n", ItemType::Int32}, {"due date", ItemType::Date}}, "u"),
    });
    try {
        return testbed::ParseStatement(testbed::Narrow(sql), tables, parameters);
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

void FuzzQueries(Input& input) {
    const Offline offline(input);
    const CWideString sql = input.Text();
    const Ref<ISqlModule> parsed = pParse(sql, {{"p", TakeValue(input)}});
    if (!parsed)
        return;

    CErrorContext* const errors = offline.errors.Get();
    const auto statement = MakeRef<CSqlStatement>(*offline.connection);
    const bool built =
        statement->bBuildFromQuery(*MakeRef<CQueryDescription>(*parsed), {.keepOrder = true}, errors);
    const char16_t* const sent = built ? statement->pszGetFinalText(errors) : nullptr;
    Require(sent || errors->nGetErrorId() != 0, "a refusal comes with an error", sql);

    // What the host reads as a comment or a quoted name, this database may not.
    const bool plain = sql.View().find_first_of(u"\"`[#\\") == kNotFound;
    if (sent && plain && ReadAs(*offline.connection, sql).selfContained)
        Require(ReadAs(*offline.connection, sent).selfContained, "rewriting leaves nothing open", sent);
}

}  // namespace ov::fuzz
