// Values and names, which must reach every kind of database as data.
#include <algorithm>

#include "foundation/text/sql_text.h"
#include "foundation/text/text_helpers.h"
#include "foundation/values/typed_value.h"
#include "fuzz/targets/offline.h"
#include "fuzz/targets/sql_reader.h"
#include "fuzz/targets/targets.h"

namespace ov::fuzz {
namespace {

// The remainder maps any byte to a number from 0 to that of Linked2, so no byte is wasted on a
// number beyond the last type.
ItemType eTakeItemType(Input& input) {
    return static_cast<ItemType>(input.Take<uint8_t>() % (static_cast<int>(ItemType::Linked2) + 1));
}

// The outlines of all literals, with one 0 for each run of digits and no signs.
bool bIsLiteralOutline(TextView outline) {
    // A lone quote stands for a whole quoted text, whose characters ReadAs gives separately in
    // `contents`.
    constexpr TextView kOutlines[] = {u"NULL",
                                      u"'",
                                      u"N'",
                                      u"0",
                                      u"0.0",
                                      u"0e0",
                                      u"0.0e0",
                                      u"0E0",
                                      u"0.0E0",
                                      u"{d '}",
                                      u"{t '}",
                                      u"{ts '}",
                                      u"TO_DATE( ', ')",
                                      u"TO_TIMESTAMP( ', ')",
                                      u"MDY(0,0,0)",
                                      u"DATETIME(0:0) HOUR TO MINUTE",
                                      u"DATETIME(0 0:0:0.0) YEAR TO FRACTION"};
    std::u16string plain;
    for (const char16_t character : outline) {
        // Signs are dropped, and a digit is skipped when the outline so far ends in 0. Thus
        // "-12.50e+3" becomes "0.0e0".
        if (character != u'-' && character != u'+' && !(bIsDigit(character) && plain.ends_with(u'0')))
            plain += bIsDigit(character) ? u'0' : character;
    }
    // The whole outline has to match, so a literal followed by anything more, such as "0 OR 0",
    // fails.
    return std::ranges::find(kOutlines, TextView(plain)) != std::end(kOutlines);
}

bool bHoldsOnly(TextView outline, TextView punctuation) {
    return std::ranges::all_of(outline, [&](char16_t character) {
        return bIsWordCharacter(character) || punctuation.find(character) != kNotFound;
    });
}

}  // namespace

// A value is either refused with an error or written as exactly one literal of a known form,
// whatever the kind of database.
void FuzzLiterals(Input& input) {
    const Offline offline(input);
    // Braced initializers are evaluated from left to right, so the two bytes are taken in a fixed
    // order.
    const LiteralTypes types{eTakeItemType(input), eTakeItemType(input)};
    const CTypedValue value = TakeValue(input);

    CSqlText literal = offline.connection->NewSqlText();
    if (!offline.connection->bWriteLiteral(literal, value, types, offline.errors.Get())) {
        Require(offline.errors->nGetErrorId() != 0, "a refusal comes with an error");
        return;
    }
    const ReadSql read = ReadAs(*offline.connection, literal.Wide());
    Require(read.selfContained && bIsLiteralOutline(read.outline), "a value is one literal", literal.Wide());
    // With a target type the literal may take another form, so texts are compared just without
    // one. If the reader found no text, at(0) throws, which counts as a failure too.
    if (value.eGetType() == ValueType::RefText && types.target == ItemType::None)
        Require(TextView(read.contents.at(0)) == value.GetWideText(), "a text arrives as it was",
                literal.Wide());
}

void FuzzIdentifiers(Input& input) {
    const Offline offline(input);
    OfflineConnection& connection = *offline.connection;
    const CWideString name = input.Text();
    if (name.bIsEmpty())
        return;

    const CWideString quoted = connection.QuoteIdentifier(name, nullptr);
    const ReadSql read = ReadAs(connection, quoted);
    // An unchanged name goes into SQL as it stands, so it must be harmless by its own form: words
    // with dots and double quotes, or words in brackets where that is allowed.
    if (quoted == name) {
        // Where plain names go unquoted, so do words in brackets.
        const DatabaseKind kind = connection.kind;
        // For these two kinds "[due date]" may pass unquoted. Brackets and blanks are then
        // accepted, but dots and double quotes are not.
        const bool bracketed =
            (kind == DatabaseKind::Oracle || kind == DatabaseKind::Unknown) && name.nCharAt(0) == u'[';
        Require(read.selfContained && bHoldsOnly(read.outline, bracketed ? u"[ ]" : u".\""),
                "only a well-formed name passes as it is", quoted);
    } else {
        // The outline is a single quote mark, so nothing of the name stands outside the quotes,
        // and `contents` must give back the name with any quote marks in it.
        Require(read.selfContained && read.outline == u"\"" && name == TextView(read.contents[0]),
                "a quoted name is one token, and arrives as it was", quoted);
    }
    // A name may come here already quoted, and a second pass that quoted it again would name a
    // different table.
    Require(connection.QuoteIdentifier(quoted, nullptr) == quoted, "no name is quoted twice", quoted);

    // The lock statement ends in bExecuteSql, which stores it in `sent` instead of running it.
    if (connection.bLockTable(name, nullptr)) {
        const ReadSql lock = ReadAs(connection, connection.sent);
        // Semicolons, brackets and other marks are not in this list, so a name cannot bring a
        // second statement into the lock.
        Require(lock.selfContained && bHoldsOnly(lock.outline, u".\" \t\r\n\v\f"),
                "a lock holds a name and words", connection.sent);
    }
}

}  // namespace ov::fuzz
