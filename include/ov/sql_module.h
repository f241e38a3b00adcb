// The objects of the sibling SQL module: a query that it has parsed, and the parts of that query.
// They are all called by position; the numbers in the margin are those positions.
//
// Every place in a query is an index, in UTF-16 units, into the query's text. A result marked
// "counted" comes with a reference that the caller gives back. Every other result, texts included,
// is borrowed and lives as long as the query. Texts may be null.
#pragma once

#include <atomic>
#include <cstdint>

#include "ov/abi.h"

namespace ov {

class CTypedValue;
class IItemDescription;
class ISqlModule;
class ITableDescription;

enum class QueryKind : int32_t {
    None = 0,
    Select = 1,
    CompoundSelect = 2,  // several SELECTs joined by a set operator
    Update = 3,
    Insert = 4,
    Delete = 5,
    CreateTable = 6,
    DropTable = 7,
};

// What an expression node is. Only the codes that this module tells apart have a name.
enum class NodeCode : int32_t {
    None = -1,
    Other = 0,  // copied as written, around its children

    IfNull = 7,
    IsNullFunction = 8,

    Equal = 9,
    NotEqual = 10,
    Less = 11,
    LessOrEqual = 12,
    Greater = 13,
    GreaterOrEqual = 14,
    FirstTextOperator = 15,  // operators that read a date or a time as its digits
    LastTextOperator = 21,
    Between = 22,
    In = 23,
    FirstAggregate = 27,
    LastAggregate = 31,
    Like = 32,
    IsNull = 33,

    Left = 42,   // LEFT(text, n)
    Right = 43,  // RIGHT(text, n)
    Mid = 44,    // MID(text, start, n)
    Upper = 45,
    Lower = 46,

    Column = 47,
    Literal = 48,
    Parameter = 49,  // a placeholder, with the value that the program gave it

    Substr = 50,
    Substring = 51,
    LeftTrim = 52,
    RightTrim = 53,
    Length = 54,
    Len = 55,
    LastTextFunction = 57,

    Subquery = 58,

    Ceiling = 72,
    Refused = 73,           // a construct that only the language's own engine can run
    SubstringFrom = 75,     // SUBSTRING(text FROM start)
    SubstringFromFor = 76,  // SUBSTRING(text FROM start FOR n)
    CharLength = 77,
    CharacterLength = 78,
    OctetLength = 79,
    TrimCharacter = 80,  // TRIM(text, character)
    Concat = 88,
    Position = 89,  // POSITION(needle IN text)
    Hex = 92,
    AnsiResult1 = 95,  // functions whose result is 8-bit text whatever their argument
    AnsiResult2 = 96,
};

// Where something stands in the query's text.
struct SqlSpan {
    int32_t start = 0;
    int32_t startLine = 0;
    int32_t end = 0;  // the last character, not the one after it
    int32_t endLine = 0;
};
static_assert(sizeof(SqlSpan) == 16);

enum class SqlReferenceKind : int32_t { Parameter = 0, Column = 1 };

// A parameter or a column named inside a text.
struct SqlReference {
    const CTypedValue* value = nullptr;  // a parameter's value; for a column, "item" or "table.item"
    int32_t start = 0;
    int32_t length = 0;
    SqlReferenceKind kind = SqlReferenceKind::Column;
    IItemDescription* item = nullptr;  // the item that a parameter stands against, if known
};

struct SqlReferenceList {
    int32_t count = 0;
    const SqlReference* entries = nullptr;
};
static_assert(!kIs32Bit || (sizeof(SqlReference) == 20 && sizeof(SqlReferenceList) == 8));

// Base of the counted objects. The count is the word after the table pointer, and a holder raises
// it directly; only giving a reference back goes through the table.
class ISqlObject {
public:
    /* 0 */ virtual void* pDestroy(uint32_t flags) = 0;  // bit 0 also frees
    /* 1 */ virtual int32_t Release() = 0;

    void AddRef() { ++m_referenceCount; }

protected:
    ~ISqlObject() = default;

    std::atomic<int32_t> m_referenceCount{0};
};
static_assert(!kIs32Bit || sizeof(ISqlObject) == 8);

// A position that this module never calls.
#define OV_SQL_UNUSED(position) \
    virtual void Unused##position() {}

// clang-format off

// A node of an expression. Its span covers its children, and a function's span its parentheses.
// The span of a column covers its qualifier and its outer-join marker. A LIKE has two children: its
// ESCAPE clause is not one, and the value of its literal pattern may keep its quotes doubled.
class ISqlNode : public ISqlObject {
public:
    /*  2 */ virtual NodeCode eGetCode() = 0;
    /*  3 */ virtual int32_t nGetColumnType() = 0;      // of a column, as ISqlColumn gives it
    /*  4 */ virtual ISqlNode* pGetFirstOperand() = 0;  // counted; null for a leaf
    /*  5 */ virtual const char16_t* pszGetQualifier() = 0;  // a column's table or alias, if written
    /*  6 */ virtual const char16_t* pszGetName() = 0;  // of a column or a parameter, unquoted
    /*  7 */ virtual IItemDescription* pGetItem() = 0;  // the item behind a column, if known
    OV_SQL_UNUSED(8)
    /*  9 */ virtual ISqlModule* pGetSubquery() = 0;    // counted; it shares its parent's text
    OV_SQL_UNUSED(10) OV_SQL_UNUSED(11)
    /* 12 */ virtual const CTypedValue* pGetValue() = 0;  // of a literal or a parameter
    OV_SQL_UNUSED(13) OV_SQL_UNUSED(14) OV_SQL_UNUSED(15) OV_SQL_UNUSED(16) OV_SQL_UNUSED(17)
    OV_SQL_UNUSED(18) OV_SQL_UNUSED(19) OV_SQL_UNUSED(20) OV_SQL_UNUSED(21) OV_SQL_UNUSED(22)
    OV_SQL_UNUSED(23)
    /* 24 */ virtual void GetSpan(SqlSpan* span) = 0;
    OV_SQL_UNUSED(25) OV_SQL_UNUSED(26)
    /* 27 */ virtual void GetJoinSpan(SqlSpan* span) = 0;  // of a join condition: what follows ON
    /* 28 */ virtual int32_t bHasOuterJoinMarker() = 0;    // a column followed by "(+)"
    OV_SQL_UNUSED(29) OV_SQL_UNUSED(30) OV_SQL_UNUSED(31) OV_SQL_UNUSED(32) OV_SQL_UNUSED(33)
    OV_SQL_UNUSED(34)
    /* 35 */ virtual char16_t nGetEscapeCharacter() = 0;  // of a LIKE; 0 without an ESCAPE clause
    OV_SQL_UNUSED(36)
    // Counted. The children in text order: start with a cursor of 0 and go on until null.
    /* 37 */ virtual ISqlNode* pNextChild(int32_t* cursor) = 0;

protected:
    ~ISqlNode() = default;
};

// The ON conditions of a query's joins.
class ISqlJoinList : public ISqlObject {
public:
    /* 2 */ virtual int32_t nGetCount() = 0;
    /* 3 */ virtual ISqlNode* pGetCondition(int32_t index) = 0;  // counted

protected:
    ~ISqlJoinList() = default;
};

// A column of the result. "*" gives one for each column it stands for, all with the star's span.
class ISqlColumn : public ISqlObject {
public:
    /*  2 */ virtual const char16_t* pszGetTableName() = 0;
    /*  3 */ virtual const char16_t* pszGetName() = 0;        // in the result: its alias, if any
    /*  4 */ virtual const char16_t* pszGetColumnName() = 0;  // in its table
    OV_SQL_UNUSED(5)
    /*  6 */ virtual int32_t nGetSize() = 0;
    OV_SQL_UNUSED(7)
    /*  8 */ virtual int32_t nGetColumnType() = 0;
    OV_SQL_UNUSED(9) OV_SQL_UNUSED(10)
    /* 11 */ virtual int32_t nGetColumnKind() = 0;  // 0 straight from a table, else computed
    OV_SQL_UNUSED(12) OV_SQL_UNUSED(13) OV_SQL_UNUSED(14) OV_SQL_UNUSED(15) OV_SQL_UNUSED(16)
    OV_SQL_UNUSED(17) OV_SQL_UNUSED(18)
    /* 19 */ virtual ISqlNode* pGetExpression() = 0;     // counted; null unless computed
    /* 20 */ virtual void GetSpan(SqlSpan* span) = 0;    // without its alias
    /* 21 */ virtual const char16_t* pszGetQualifier() = 0;  // its table's name in the query
    /* 22 */ virtual int32_t bIsVisible() = 0;

protected:
    ~ISqlColumn() = default;
};

// A table of the FROM clause, or the one that a statement writes to.
class ISqlFile {
public:
    /* 0 */ virtual void AddRef() = 0;
    /* 1 */ virtual int32_t Release() = 0;
    /* 2 */ virtual const char16_t* pszGetTableName() = 0;
    /* 3 */ virtual const char16_t* pszGetQueryName() = 0;  // its alias, else its table name
    /* 4 */ virtual void GetSpan(SqlSpan* span) = 0;        // without its alias

protected:
    ~ISqlFile() = default;
};

// An entry of the GROUP BY clause.
class ISqlLink {
public:
    /* 0 */ virtual const char16_t* pszGetText() = 0;  // as written
    /* 1 */ virtual int32_t nGetColumnType() = 0;
    /* 2 */ virtual const char16_t* pszGetTableName() = 0;   // its table's name in the query
    /* 3 */ virtual const char16_t* pszGetColumnName() = 0;  // empty for an expression or a number
    /* 4 */ virtual void GetSpan(SqlSpan* span) = 0;
    /* 5 */ virtual const char16_t* pszGetTableAlias() = 0;
    /* 6 */ virtual const char16_t* pszGetColumnAlias() = 0;

protected:
    ~ISqlLink() = default;
};

// An entry of the ORDER BY clause.
class ISqlSortEntry : public ISqlObject {
public:
    /* 2 */ virtual int32_t bIsDescending() = 0;
    /* 3 */ virtual int32_t nGetColumnIndex() = 0;    // in the result, from 0; -1 when not in it
    /* 4 */ virtual void GetSpan(SqlSpan* span) = 0;  // without ASC or DESC

protected:
    ~ISqlSortEntry() = default;
};

// A column and the value that an UPDATE or an INSERT gives it.
class ISqlAssignment {
public:
    /* 0 */ virtual ISqlNode* pGetColumn() = 0;  // counted; null in an INSERT with no column list
    /* 1 */ virtual ISqlNode* pGetValue() = 0;   // counted

protected:
    ~ISqlAssignment() = default;
};

// The lists of a query. To walk one, start with a cursor of 0 and go on until null.
class ISqlResultList {
public:
    /*  0 */ virtual ISqlColumn* pNextColumn(int32_t* cursor) = 0;
    OV_SQL_UNUSED(1) OV_SQL_UNUSED(2) OV_SQL_UNUSED(3)
    /*  4 */ virtual int32_t nGetLinkCount() = 0;
    OV_SQL_UNUSED(5)
    /*  6 */ virtual ISqlFile* pNextFile(int32_t* cursor) = 0;
    /*  7 */ virtual ISqlSortEntry* pNextSortEntry(int32_t* cursor) = 0;
    /*  8 */ virtual ISqlLink* pNextLink(int32_t* cursor) = 0;
    OV_SQL_UNUSED(9) OV_SQL_UNUSED(10)
    /* 11 */ virtual ISqlJoinList* pGetJoins() = 0;  // counted; may be null
    OV_SQL_UNUSED(12) OV_SQL_UNUSED(13) OV_SQL_UNUSED(14)
    /* 15 */ virtual ISqlAssignment* pNextUpdateEntry(int32_t* cursor) = 0;
    /* 16 */ virtual ISqlAssignment* pNextInsertEntry(int32_t* cursor) = 0;

protected:
    ~ISqlResultList() = default;
};

// The host query: a statement, or the bare condition of a filter, which is then its WHERE tree.
// A clause starts at its keyword and ends at its last character; both are 0 when it is absent.
class ISqlModule : public ISqlObject {
public:
    OV_SQL_UNUSED(2) OV_SQL_UNUSED(3) OV_SQL_UNUSED(4)
    /*  5 */ virtual const SqlReferenceList* pGetItemList() = 0;  // the items a filter names
    /*  6 */ virtual const char16_t* pszGetSqlText() = 0;
    OV_SQL_UNUSED(7)
    /*  8 */ virtual int32_t nGetWhereStart() = 0;
    /*  9 */ virtual int32_t nGetWhereEnd() = 0;
    /* 10 */ virtual int32_t nGetOrderByStart() = 0;
    /* 11 */ virtual ISqlResultList* pGetResultList() = 0;  // null when the text was not parsed
    /* 12 */ virtual int32_t nGetHavingStart() = 0;
    /* 13 */ virtual int32_t nGetHavingEnd() = 0;
    OV_SQL_UNUSED(14) OV_SQL_UNUSED(15)
    /* 16 */ virtual ISqlNode* pGetWhereTree() = 0;  // counted; may be null
    OV_SQL_UNUSED(17)
    // The parameters and columns that no node covers, as in a text that was not parsed; may be null.
    /* 18 */ virtual const SqlReferenceList* pGetEmbeddedReferences() = 0;
    /* 19 */ virtual int32_t bCheckCompatibility(int32_t kind, int32_t version, int32_t* ownVersion) = 0;
    OV_SQL_UNUSED(20)
    // The host's descriptions; each may be null.
    /* 21 */ virtual IItemDescription* pGetHostItem(ISqlColumn* column) = 0;
    /* 22 */ virtual ITableDescription* pFindTable(const char16_t* name) = 0;
    /* 23 */ virtual ITableDescription* pGetTable(ISqlFile* file) = 0;
    OV_SQL_UNUSED(24)
    /* 25 */ virtual QueryKind eGetKind() = 0;
    /* 26 */ virtual ISqlNode* pGetHavingTree() = 0;  // counted; may be null
    /* 27 */ virtual int32_t nGetOrderByEnd() = 0;
    OV_SQL_UNUSED(28)
    /* 29 */ virtual int32_t nGetGroupByEnd() = 0;
    /* 30 */ virtual int32_t nGetSelectListEnd() = 0;
    OV_SQL_UNUSED(31)
    // Writes the database's name for a file of the host, or an empty text when it knows none.
    // The buffer holds kResolvedNameCapacity units.
    /* 32 */ virtual void ResolveName(const char16_t* name, char16_t* resolved) = 0;

    static constexpr int32_t kResolvedNameCapacity = 262;

protected:
    ~ISqlModule() = default;
};

// Gives the values of a query's parameters by name.
class ISqlParameterValues {
public:
    OV_SQL_UNUSED(0) OV_SQL_UNUSED(1) OV_SQL_UNUSED(2) OV_SQL_UNUSED(3) OV_SQL_UNUSED(4)
    /* 5 */ virtual void AddRef() = 0;
    /* 6 */ virtual int32_t Release() = 0;
    /* 7 */ virtual const CTypedValue* pFindValue(const char16_t* name) = 0;  // null when unknown

protected:
    ~ISqlParameterValues() = default;
};

// clang-format on

#undef OV_SQL_UNUSED

}  // namespace ov
