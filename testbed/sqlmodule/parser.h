// Recursive descent: one function for each rule of the grammar. Whatever does not fit throws SqlSyntaxError.
#pragma once

#include <initializer_list>

#include "testbed/sqlmodule/lexer.h"
#include "testbed/sqlmodule/sql_module.h"
#include "testbed/sqlmodule/tree.h"

namespace ov::testbed::sql {

// One parser reads one text, by one of these three rules.
class Parser {
public:
    Parser(std::string_view text, const Parameters& parameters);

    Ref<Query> Statement();
    Ref<Query> Condition();
    Ref<Query> Unparsed();

private:
    using Operands = std::vector<Ref<Node>>;

    // Tokens (parser.cpp). A word is a keyword or a symbol.
    const Token& Peek(size_t ahead = 0) const;
    const Token& Take();
    bool bAt(TextView word, size_t ahead = 0) const;
    bool bAccept(TextView word);
    bool bAcceptOneOf(std::initializer_list<TextView> words);
    void Expect(TextView word);
    void ExpectEnd();
    [[noreturn]] void Fail(TextView expected) const;
    int32_t nHere() const { return Peek().span.start; }
    // From there to the end of the token taken last.
    SqlSpan SpanFrom(int32_t start) const;
    bool bAtName() const;
    CWideString Name();
    CTypedValue ValueOfParameter(const Token& token) const;
    // What was read since that token has no node that the module will see, so its parameters are listed.
    void EmbedSince(size_t firstToken);

    // Statements (parser_statements.cpp).
    QueryKind eKindAhead() const;
    Ref<Query> Select();
    Ref<Query> SelectMember();
    void SelectColumn(Query& query);
    void From(Query& query);
    void Table(Query& query);
    CWideString Alias();
    void Where(Query& query);
    void GroupBy(Query& query);
    void OrderBy(Query& query);
    void Update(Query& query);
    void Insert(Query& query);
    void Delete(Query& query);

    // Expressions (parser_expressions.cpp), the loosest binding first.
    Ref<Node> Expression();
    Ref<Node> Negation();
    Ref<Node> Predicate();
    Ref<Node> Like(const Ref<Node>& subject);
    Ref<Node> Sum();
    Ref<Node> Product();
    Ref<Node> Primary();
    Ref<Node> Parenthesis();
    Ref<Node> Case();
    Ref<Node> Call();
    Ref<Node> ColumnName();
    Ref<Node> Literal();
    // A node that ends with the token taken last.
    Ref<Node> NewNode(NodeCode code, int32_t start, Operands operands = {},
                      Typing typing = Typing::Integer) const;

    const std::shared_ptr<Source> m_source;
    const Parameters& m_parameters;
    const std::vector<Token> m_tokens;
    size_t m_next = 0;
};

}  // namespace ov::testbed::sql
