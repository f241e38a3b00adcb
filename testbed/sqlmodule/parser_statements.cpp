// Statements and their clauses.
#include "testbed/sqlmodule/parser.h"

namespace ov::testbed::sql {

// Looks at the first tokens and consumes none, so the clause parsers still find their own keyword.
// CREATE and DROP need TABLE as their second token: CREATE INDEX gives None.
QueryKind Parser::eKindAhead() const {
    if (bAt(u"SELECT"))
        return QueryKind::Select;
    if (bAt(u"UPDATE"))
        return QueryKind::Update;
    if (bAt(u"INSERT"))
        return QueryKind::Insert;
    if (bAt(u"DELETE"))
        return QueryKind::Delete;
    if (bAt(u"CREATE") && bAt(u"TABLE", 1))
        return QueryKind::CreateTable;
    return bAt(u"DROP") && bAt(u"TABLE", 1) ? QueryKind::DropTable : QueryKind::None;
}

Ref<Query> Parser::Statement() {
    Ref<Query> query = MakeRef<Query>(m_source);
    query->kind = eKindAhead();
    switch (query->kind) {
        // Select makes its own Query, which replaces the one from above together with its kind, so
        // a union comes back as CompoundSelect. The other three fill the existing query in place.
        case QueryKind::Select: query = Select(); break;
        case QueryKind::Update: Update(*query); break;
        case QueryKind::Insert: Insert(*query); break;
        case QueryKind::Delete: Delete(*query); break;
        // CREATE TABLE, DROP TABLE and unknown statements end here; Unparsed starts again with a
        // fresh Query and finds the kind anew.
        default: return Unparsed();
    }
    ExpectEnd();
    return query;
}

Ref<Query> Parser::Condition() {
    Ref<Query> query = MakeRef<Query>(m_source);
    query->where = Expression();
    ExpectEnd();
    return query;
}

Ref<Query> Parser::Unparsed() {
    Ref<Query> query = MakeRef<Query>(m_source);
    // Has to come before m_next moves, because eKindAhead looks at the tokens from there on.
    query->kind = eKindAhead();
    m_next = m_tokens.size() - 1;
    EmbedSince(0);
    return query;
}

// A union is described by its first member, and the order of the whole.
Ref<Query> Parser::Select() {
    Ref<Query> query = SelectMember();
    // Marks the end of the first member, so that EmbedSince at the bottom starts with what follows
    // it: later members, ORDER BY, LIMIT and FOR UPDATE.
    const size_t rest = m_next;
    while (bAcceptOneOf({u"UNION", u"INTERSECT", u"EXCEPT"})) {
        bAccept(u"ALL");
        // Parsed only to get past its tokens; the Query it returns is dropped. SELECT a FROM t
        // UNION SELECT b FROM u lists column a and file t alone.
        SelectMember();
        query->kind = QueryKind::CompoundSelect;
    }
    OrderBy(*query);
    if (bAccept(u"LIMIT")) {
        Primary();
        // Takes both LIMIT 10, 5 and LIMIT 10 OFFSET 5. The numbers are read past and not kept in
        // the query.
        if (bAcceptOneOf({u",", u"OFFSET"}))
            Primary();
    }
    if (bAccept(u"FOR"))
        Expect(u"UPDATE");
    EmbedSince(rest);
    return query;
}

Ref<Query> Parser::SelectMember() {
    Ref<Query> query = MakeRef<Query>(m_source);
    query->kind = QueryKind::Select;
    Expect(u"SELECT");
    bAcceptOneOf({u"DISTINCT", u"ALL"});
    if (bAccept(u"TOP"))
        Literal();
    do {
        SelectColumn(*query);
    } while (bAccept(u","));
    // Taken before FROM is accepted, so it ends with the last column or its alias. Only the end is
    // used, hence the start of 0.
    query->selectListEnd = SpanFrom(0).end;

    if (bAccept(u"FROM"))
        From(*query);
    Where(*query);
    GroupBy(*query);
    // The start is read before bAccept moves past the keyword, so the span includes HAVING itself.
    // Where and OrderBy do the same.
    if (const int32_t start = nHere(); bAccept(u"HAVING")) {
        query->having = Expression();
        query->havingSpan = SpanFrom(start);
    }
    return query;
}

void Parser::SelectColumn(Query& query) {
    // The reference is to the counted object and not to its slot in the vector, so it stays good
    // when the vector grows.
    Column& column = *query.columns.emplace_back(MakeRef<Column>());
    column.node = bAt(u"*") ? ColumnName() : Expression();
    column.alias = Alias();
}

// After AS a name is demanded; without AS one is taken only if it is there. An empty result means
// no alias, and the getters in tree.h test for that.
CWideString Parser::Alias() {
    return bAccept(u"AS") || bAtName() ? Name() : CWideString();
}

// Lists the tables in the order of the text and does not record the kind of join. Conditions have
// no fixed link to a table's index: a, b JOIN c ON x gives three files and one condition.
void Parser::From(Query& query) {
    Table(query);
    while (true) {
        if (bAcceptOneOf({u"INNER", u"CROSS", u"LEFT", u"RIGHT", u"FULL"})) {
            bAccept(u"OUTER");
            Expect(u"JOIN");
        } else if (!bAcceptOneOf({u"JOIN", u","})) {
            return;
        }
        Table(query);
        if (bAccept(u"ON"))
            query.joins->conditions.push_back(Expression());
    }
}

void Parser::Table(Query& query) {
    File& file = query.files.emplace_back();
    const int32_t start = nHere();
    file.name = Name();
    while (bAccept(u"."))
        file.name += u"." + Name();
    // Closed before the alias is read, so for dbo.orders o the span and the name cover dbo.orders
    // only.
    file.span = SpanFrom(start);
    file.alias = Alias();
}

void Parser::Where(Query& query) {
    if (const int32_t start = nHere(); bAccept(u"WHERE")) {
        query.where = Expression();
        query.whereSpan = SpanFrom(start);
    }
}

void Parser::GroupBy(Query& query) {
    // A token index, as EmbedSince takes, unlike the text positions from nHere that the spans use.
    const size_t first = m_next;
    if (!bAccept(u"GROUP"))
        return;
    Expect(u"BY");
    do {
        Group& group = query.groups.emplace_back();
        group.node = Expression();
        group.text = m_source->TextOf(group.node->span);
    } while (bAccept(u","));
    EmbedSince(first);
}

void Parser::OrderBy(Query& query) {
    const int32_t start = nHere();
    if (!bAccept(u"ORDER"))
        return;
    Expect(u"BY");
    do {
        SortEntry& entry = *query.order.emplace_back(MakeRef<SortEntry>());
        entry.node = Expression();
        // DESC is tried only when ASC is absent; with neither, the order is ascending.
        entry.descending = !bAccept(u"ASC") && bAccept(u"DESC");
    } while (bAccept(u","));
    query.orderSpan = SpanFrom(start);
}

void Parser::Update(Query& query) {
    Expect(u"UPDATE");
    Table(query);
    Expect(u"SET");
    do {
        Assignment& assignment = query.assignments.emplace_back();
        // Read as a bare column name, since Expression would take qty = 5 whole as a comparison.
        assignment.column = ColumnName();
        Expect(u"=");
        assignment.value = Expression();
    } while (bAccept(u","));
    Where(query);
}

void Parser::Insert(Query& query) {
    Expect(u"INSERT");
    Expect(u"INTO");
    Table(query);
    Operands columns;
    if (bAccept(u"(")) {
        do {
            columns.push_back(ColumnName());
        } while (bAccept(u","));
        Expect(u")");
    }
    // Without VALUES the rows come from a SELECT. Its Query and the column list are dropped, so
    // the statement has no assignments.
    if (const size_t first = m_next; !bAccept(u"VALUES")) {
        Select();
        EmbedSince(first);
        return;
    }
    // Rows are laid end to end with no mark between them: (a, b) VALUES (1, 2), (3, 4) gives a=1,
    // b=2, a=3, b=4.
    do {
        const Ref<Node> row = Parenthesis();
        for (size_t index = 0; index < row->children.size(); ++index) {
            Assignment& assignment = query.assignments.emplace_back();
            // Null when the statement names no columns, and for values beyond the end of its list.
            assignment.column = index < columns.size() ? columns[index] : nullptr;
            assignment.value = row->children[index];
        }
    } while (bAccept(u","));
}

void Parser::Delete(Query& query) {
    Expect(u"DELETE");
    Expect(u"FROM");
    Table(query);
    Where(query);
}

}  // namespace ov::testbed::sql
