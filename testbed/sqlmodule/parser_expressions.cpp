// Expressions.
#include <algorithm>
#include <limits>
#include <utility>

#include "foundation/text/wide_string_builder.h"
#include "testbed/sqlmodule/parser.h"

namespace ov::testbed::sql {
namespace {

// Symbols are compared as whole tokens, so < cannot match the start of <= and the order does not
// matter.
constexpr std::pair<TextView, NodeCode> kComparisons[] = {
    {u"=", NodeCode::Equal},          {u"<>", NodeCode::NotEqual}, {u"!=", NodeCode::NotEqual},
    {u"<", NodeCode::Less},           {u">", NodeCode::Greater},   {u"<=", NodeCode::LessOrEqual},
    {u">=", NodeCode::GreaterOrEqual}};

// The aggregates have consecutive codes, so the numbers 0 to 4 in kFunctions must follow their
// order in NodeCode.
constexpr NodeCode eAggregate(int32_t number) {
    return NodeCode{static_cast<int32_t>(NodeCode::FirstAggregate) + number};
}

// The defaults also serve a function that kFunctions does not have: its code is Other and its type
// follows its first argument.
struct Function {
    TextView name;
    NodeCode code = NodeCode::Other;
    Typing typing = Typing::LikeFirst;
};

constexpr Function kFunctions[] = {
    {u"COUNT", eAggregate(0), Typing::Integer},
    {u"SUM", eAggregate(1), Typing::Arithmetic},
    {u"AVG", eAggregate(2), Typing::Real},
    {u"MIN", eAggregate(3)},
    {u"MAX", eAggregate(4)},
    {u"IFNULL", NodeCode::IfNull},
    {u"ISNULL", NodeCode::IsNullFunction},
    {u"LEFT", NodeCode::Left, Typing::Text},
    {u"RIGHT", NodeCode::Right, Typing::Text},
    {u"MID", NodeCode::Mid, Typing::Text},
    {u"UPPER", NodeCode::Upper, Typing::Text},
    {u"LOWER", NodeCode::Lower, Typing::Text},
    {u"SUBSTR", NodeCode::Substr, Typing::Text},
    {u"SUBSTRING", NodeCode::Substring, Typing::Text},
    {u"LTRIM", NodeCode::LeftTrim, Typing::Text},
    {u"RTRIM", NodeCode::RightTrim, Typing::Text},
    {u"TRIM", NodeCode::TrimCharacter, Typing::Text},
    {u"CONCAT", NodeCode::Concat, Typing::Text},
    {u"HEX", NodeCode::Hex, Typing::Text},
    {u"LENGTH", NodeCode::Length, Typing::Integer},
    {u"LEN", NodeCode::Len, Typing::Integer},
    {u"CHAR_LENGTH", NodeCode::CharLength, Typing::Integer},
    {u"CHARACTER_LENGTH", NodeCode::CharacterLength, Typing::Integer},
    {u"OCTET_LENGTH", NodeCode::OctetLength, Typing::Integer},
    {u"POSITION", NodeCode::Position, Typing::Integer},
    {u"CEILING", NodeCode::Ceiling, Typing::Integer},
    {u"SCRIPT", NodeCode::Refused},
};

CTypedValue ValueOfNumber(TextView text) {
    // Tested before the point, so that 1.5e3 becomes a Double and not a Numeric.
    if (text.find_first_of(u"eE") != kNotFound)
        return MakeValue(ValueType::Double, text);
    if (text.find(u'.') != kNotFound || text.size() > std::numeric_limits<int64_t>::digits10)
        return MakeNumeric(text);
    // The choice goes by length, with a minus sign counted: up to 9 characters give Int32, up to
    // 18 Int64, and longer ones a Numeric above. So 2147483647, with 10 digits, is an Int64
    // although it would fit an Int32.
    return MakeValue(
        text.size() > std::numeric_limits<int32_t>::digits10 ? ValueType::Int64 : ValueType::Int32, text);
}

}  // namespace

// The span ends with the token taken last, so all operands must have been read by then. Calls that
// read an operand among the arguments meet this, as arguments are evaluated first.
Ref<Node> Parser::NewNode(NodeCode code, int32_t start, Operands operands, Typing typing) const {
    Ref<Node> node = MakeRef<Node>();
    node->code = code;
    node->span = SpanFrom(start);
    node->children = std::move(operands);
    node->typing = typing;
    return node;
}

// The module copies AND and OR as they stand, so which binds tighter is left to the database.
Ref<Node> Parser::Expression() {
    // Builds to the left with equal rank: a OR b AND c becomes (a OR b) AND c in the tree.
    Ref<Node> node = Negation();
    while (bAcceptOneOf({u"AND", u"OR"}))
        node = NewNode(NodeCode::Other, node->span.start, {node, Negation()});
    return node;
}

Ref<Node> Parser::Negation() {
    const int32_t start = nHere();
    // NOT covers a whole predicate, so NOT a = b negates the comparison.
    return bAccept(u"NOT") ? NewNode(NodeCode::Other, start, {Negation()}) : Predicate();
}

Ref<Node> Parser::Predicate() {
    const int32_t start = nHere();
    Ref<Node> subject = Sum();
    for (const auto& [symbol, code] : kComparisons) {
        if (bAccept(symbol))
            return NewNode(code, start, {subject, Sum()});
    }
    if (bAccept(u"IS")) {
        // The node is the same with and without NOT; only the text within its span tells them
        // apart.
        bAccept(u"NOT");
        Expect(u"NULL");
        return NewNode(NodeCode::IsNull, start, {subject});
    }

    // Here too NOT leaves no mark in the node, but the span starts at the subject and so includes
    // it.
    const bool negated = bAccept(u"NOT");
    if (bAccept(u"LIKE"))
        return Like(subject);
    if (bAccept(u"BETWEEN")) {
        // The bounds are sums, because Expression would swallow the AND between them. In x BETWEEN
        // 1 AND 2 AND y = 3 the second AND is left to Expression.
        const Ref<Node> lower = Sum();
        Expect(u"AND");
        return NewNode(NodeCode::Between, start, {subject, lower, Sum()});
    }
    if (bAccept(u"IN")) {
        const Ref<Node> set = Parenthesis();
        // A list is flattened, so x IN (1, 2) has the children x, 1 and 2, while a sub-query stays
        // one node behind x.
        Operands operands = set->subquery ? Operands{set} : set->children;
        operands.insert(operands.begin(), subject);
        return NewNode(NodeCode::In, start, operands);
    }
    if (negated)
        Fail(u"LIKE, BETWEEN or IN");
    return subject;
}

Ref<Node> Parser::Like(const Ref<Node>& subject) {
    // The reference stays valid while Sum takes tokens, because m_tokens never changes.
    const Token& first = Peek();
    const Ref<Node> pattern = Sum();
    // Only a pattern written as a single string gets its quotes doubled again: 'it''s' was read as
    // it's, and its value becomes it''s. A parameter keeps its value as given.
    if (pattern->code == NodeCode::Literal && first.kind == TokenKind::String) {
        CWideStringBuilder text;
        text << first.text.View();
        text.ReplaceAll(u"'", u"''");
        pattern->value = MakeText(text);
    }
    const char16_t escape = bAccept(u"ESCAPE") ? Take().text.nCharAt(0) : u'\0';
    Ref<Node> node = NewNode(NodeCode::Like, subject->span.start, {subject, pattern});
    node->escape = escape;
    return node;
}

Ref<Node> Parser::Sum() {
    // All three operators have one rank and group to the left: 1 - 2 - 3 becomes (1 - 2) - 3.
    Ref<Node> node = Product();
    while (true) {
        if (bAcceptOneOf({u"+", u"-"}))
            node = NewNode(NodeCode::Other, node->span.start, {node, Product()}, Typing::Arithmetic);
        else if (bAccept(u"||"))
            node = NewNode(NodeCode::FirstTextOperator, node->span.start, {node, Product()}, Typing::Text);
        else
            return node;
    }
}

Ref<Node> Parser::Product() {
    Ref<Node> node = Primary();
    while (true) {
        // Looked up before the operator is taken. A division is typed Real even between integers,
        // so 7 / 2 is not typed as an integer.
        const Typing typing = bAt(u"/") ? Typing::Real : Typing::Arithmetic;
        if (!bAcceptOneOf({u"*", u"/", u"%"}))
            return node;
        node = NewNode(NodeCode::Other, node->span.start, {node, Primary()}, typing);
    }
}

Ref<Node> Parser::Primary() {
    const int32_t start = nHere();
    // A minus right before a number is left to Literal, which makes it part of the value; before
    // anything else it becomes a node of its own.
    if (Peek(1).kind != TokenKind::Number && bAccept(u"-"))
        return NewNode(NodeCode::Other, start, {Primary()}, Typing::Arithmetic);
    if (bAt(u"("))
        return Parenthesis();
    if (bAt(u"CASE"))
        return Case();
    if (bAccept(u"EXISTS"))
        return NewNode(NodeCode::Other, start, {Parenthesis()});
    // Comes before the test for names, because LEFT and RIGHT are reserved and yet are functions
    // when a parenthesis follows.
    if (Peek().kind == TokenKind::Word && bAt(u"(", 1))
        return Call();
    // NULL, TRUE and FALSE would pass as names, so they are ruled out by hand. In quotes they do
    // not match bAt and remain columns.
    return bAtName() && !bAt(u"NULL") && !bAt(u"TRUE") && !bAt(u"FALSE") ? ColumnName() : Literal();
}

// A sub-query, or a list of expressions.
Ref<Node> Parser::Parenthesis() {
    const int32_t start = nHere();
    Expect(u"(");
    const Ref<Query> subquery = bAt(u"SELECT") ? Select() : nullptr;
    Operands operands;
    // The first expression needs no comma before it, so an empty pair of parentheses fails in
    // Expression.
    while (!subquery && (operands.empty() || bAccept(u",")))
        operands.push_back(Expression());
    Expect(u")");
    Ref<Node> node =
        NewNode(subquery ? NodeCode::Subquery : NodeCode::Other, start, operands, Typing::LikeFirst);
    node->subquery = subquery;
    return node;
}

Ref<Node> Parser::Case() {
    const int32_t start = Take().span.start;
    Operands operands;
    // The operands keep their written order, so the last one is the ELSE value, or the last THEN
    // value without an ELSE, and gives the type. If END is missing, Expression fails at the end of
    // the text, which stops the loop.
    while (!bAccept(u"END")) {
        bAcceptOneOf({u"WHEN", u"THEN", u"ELSE"});
        operands.push_back(Expression());
    }
    return NewNode(NodeCode::Other, start, operands, Typing::LikeLast);
}

Ref<Node> Parser::Call() {
    // The name must be looked up before Take moves past it.
    const auto* known =
        std::ranges::find_if(kFunctions, [&](const Function& entry) { return bAt(entry.name); });
    Function function = known == std::end(kFunctions) ? Function() : *known;
    const int32_t start = Take().span.start;
    Expect(u"(");
    // Neither word leaves an operand, so COUNT(*) has no children.
    bAcceptOneOf({u"DISTINCT", u"*"});

    Operands arguments;
    while (!bAccept(u")")) {
        // In POSITION(a IN b) a full Expression would read a IN b as a predicate. Sum stops before
        // IN, which then separates the arguments like a comma.
        arguments.push_back(function.code == NodeCode::Position ? Sum() : Expression());
        // SUBSTRING(x FROM 2 FOR 3) changes its code twice, to SubstringFrom after x and to
        // SubstringFromFor after 2. The typing from the table stays.
        if (bAccept(u"FROM"))
            function.code = NodeCode::SubstringFrom;
        else if (bAccept(u"FOR"))
            function.code = NodeCode::SubstringFromFor;
        else if (!bAt(u")") && !bAccept(u"IN"))
            Expect(u",");
    }
    return NewNode(function.code, start, arguments, function.typing);
}

Ref<Node> Parser::ColumnName() {
    const int32_t start = nHere();
    CWideString qualifier;
    if (bAt(u".", 1)) {
        qualifier = Name();
        Expect(u".");
    }
    const CWideString name = bAt(u"*") ? Take().text : Name();
    // Taken before the node is made, so the span includes the mark.
    const bool outerJoin = bAccept(u"(+)");

    Ref<Node> node = NewNode(NodeCode::Column, start);
    node->qualifier = qualifier;
    node->name = name;
    node->outerJoin = outerJoin;
    return node;
}

Ref<Node> Parser::Literal() {
    const int32_t start = nHere();
    // Kept for the tests after the token is taken, when Peek would already show the next one.
    const Token& token = Peek();
    CTypedValue value;
    if (bAccept(u"-"))
        value = ValueOfNumber(u"-" + Take().text);
    else if (token.kind == TokenKind::Number)
        value = ValueOfNumber(Take().text);
    else if (token.kind == TokenKind::String)
        value = MakeText(Take().text);
    else if (token.kind == TokenKind::Parameter)
        value = ValueOfParameter(Take());
    else if (const bool truth = bAt(u"TRUE"); bAcceptOneOf({u"TRUE", u"FALSE"}))
        value = MakeBoolean(truth);
    else if (!bAccept(u"NULL"))
        Fail(u"a value");

    // A parameter keeps its name beside its value; a NULL leaves the value as constructed.
    const bool isParameter = token.kind == TokenKind::Parameter;
    Ref<Node> node = NewNode(isParameter ? NodeCode::Parameter : NodeCode::Literal, start);
    node->value = std::move(value);
    if (isParameter)
        node->name = token.text;
    return node;
}

}  // namespace ov::testbed::sql
