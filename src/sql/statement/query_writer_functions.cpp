// The host's functions in each database's words: other names, and arguments in another shape.
#include <algorithm>

#include "foundation/scope.h"
#include "foundation/text/format.h"
#include "foundation/text/number_text.h"
#include "foundation/text/text_helpers.h"
#include "sql/connection/dialect.h"
#include "sql/statement/query_writer.h"

namespace ov {

namespace {

// Null when the dialect lists no spelling; the call then keeps the name that the user wrote.
const FunctionSpelling* pFindSpelling(NodeCode function, std::span<const FunctionSpelling> spellings) {
    const auto found = std::ranges::find_if(
        spellings, [&](const FunctionSpelling& entry) { return entry.function == function; });
    return found == spellings.end() ? nullptr : &*found;
}

// Where arguments are reordered, these two have them the other way round; the text that goes between them.
TextView SwappedArgumentsSeparator(NodeCode function) {
    if (function == NodeCode::TrimCharacter)
        return u" FROM ";
    return function == NodeCode::Position ? u" , " : u"";
}

}  // namespace

// Expects the position at the function's name, where WriteExpression has left it. The caller also
// copies what remains after the last argument, so the closing parenthesis is not written here.
void CQueryWriter::WriteFunctionCall(NodeCode code, const Operands& arguments, Clause clause) {
    const FunctionSpelling* const spelling = pFindSpelling(code, m_connection.GetDialect().functions);
    if (spelling) {
        // Passes over the user's name, which ends at the first character that is neither a letter
        // nor an underscore, usually the opening parenthesis.
        while (!Rest().empty() && (bIsAsciiLetter(Rest().front()) || Rest().front() == u'_'))
            ++m_position;
        Write(spelling->name);
    }
    if (arguments.empty())
        return;

    const Context call{clause, code};
    // Copies the opening parenthesis now, because a reordered call may begin with its second
    // argument.
    CopyUpTo(RangeOf(*arguments[0]).start);
    // A reordered call takes only the name from its spelling; the texts before and after the first
    // argument are not used.
    if (m_connection.GetDialect().reordersArguments && bWriteReorderedArguments(call, arguments))
        return;

    if (spelling)
        Write(spelling->before);
    WriteExpression(arguments[0].Get(), call);
    if (spelling)
        Write(spelling->after);
    if (spelling && code == NodeCode::Right) {
        WriteRightAsSubstring(call, arguments);
        return;
    }
    for (size_t index = 1; index < arguments.size(); ++index)
        WriteExpression(arguments[index].Get(), call);
}

// False for a function whose arguments keep their shape.
bool CQueryWriter::bWriteReorderedArguments(const Context& call, const Operands& arguments) {
    if (const TextView separator = SwappedArgumentsSeparator(call.parent);
        !separator.empty() && arguments.size() == 2) {
        // Arguments a and b come out as b, the separator, a. The second is written ahead of its
        // turn without moving the position, which still stands at the first.
        WriteOutOfPlace(*arguments[1], call);
        Write(separator);
        WriteExpression(arguments[0].Get(), call);
        // Passes over the user's separator and the second argument, which would otherwise be
        // copied again.
        SkipTo(RangeOf(*arguments[1]).end);
        return true;
    }

    if (call.parent == NodeCode::SubstringFrom || call.parent == NodeCode::SubstringFromFor) {
        for (const Ref<ISqlNode>& argument : arguments) {
            WriteExpression(argument.Get(), call);
            ReplaceNext(u"FROM", u",");
            // A start that is a bare number has no node.
            if (arguments.size() == 1)
                CopyUpTo(std::min(m_text.find_first_not_of(u"0123456789+- ", m_position), m_text.size()));
            // The word is found only when it comes next, hence the copying of the digits before
            // it: `t FROM 2 FOR 3`, whose numbers have no nodes, becomes `t, 2 , 3`.
            ReplaceNext(u"FOR", u",");
        }
        return true;
    }

    // CONCAT takes two arguments there: CONCAT(a,b,c,d) becomes CONCAT(a,b)||(c||d).
    if (call.parent == NodeCode::Concat) {
        for (size_t index = 0; index < arguments.size(); ++index) {
            if (index >= 2) {
                // Drops the user's comma, for which the operator stands in. The group opened at
                // the third argument is closed by the call's own last parenthesis.
                SkipTo(nEndOfNext(u","));
                SkipWhiteSpace();
                Write(index == 2 ? u")||(" : u"||");
            }
            WriteExpression(arguments[index].Get(), call);
        }
        return true;
    }
    return false;
}

// What follows the text of RIGHT(text, n), which becomes a substring that starts n from the end.
void CQueryWriter::WriteRightAsSubstring(const Context& call, const Operands& arguments) {
    // For RIGHT(t, n) the start is `-(n)` with NegativeStart, `-LEAST(LENGTH(t),n)` with
    // WithinText, and `LENGTH(t)+1-(n)` otherwise. With four characters and n = 3 the last gives
    // 4+1-3 = 2, the second character. LEAST keeps the start inside a text that is shorter than n.
    const RightSubstring form = m_connection.GetDialect().right;
    const bool bounded = form == RightSubstring::WithinText;
    const bool countHasNode = arguments.size() > 1;
    // A count that is a bare number has no node, so it is read from the text after the comma,
    // without moving the position.
    const int64_t bareCount =
        countHasNode ? 0 : nTextToInt64(m_text.substr(std::max(m_position, nEndOfNext(u","))));

    if (form != RightSubstring::NegativeStart) {
        Write(bounded ? u",-LEAST(LENGTH(" : u",LENGTH(");
        WriteOutOfPlace(*arguments[0], call);
        Write(bounded ? u")," : u")+1-(");
    } else {
        Write(u",-(");
    }
    if (countHasNode)
        WriteOutOfPlace(*arguments[1], call);
    else
        Write(Int64ToText(bareCount));

    // A bare 3 gives `t,-LEAST(LENGTH(t),3),3 )`. The length is already written, so the user's own
    // count is skipped up to the closing parenthesis, and a negative count becomes a length of 0.
    if (bounded && !countHasNode) {
        Write(Format(u"),%d ", std::max<int64_t>(bareCount, 0)));
        SkipTo(std::min(m_text.find(u')', m_position), m_text.size()));
        return;
    }
    // The comma after this comes from the user's text: the position still stands behind the first
    // argument, so writing the count copies it too, giving `GREATEST(0 ,n)`.
    Write(bounded ? u"), GREATEST(0 " : u") ");
    if (countHasNode)
        WriteExpression(arguments[1].Get(), call);
    if (bounded)
        Write(u")");
}

// Writes a node from elsewhere in the text and then puts the position back. Its names and values
// are rewritten as usual, but its text is still ahead, so a caller that does not want it twice
// must skip it.
void CQueryWriter::WriteOutOfPlace(ISqlNode& node, const Context& context) {
    const ScopedValue place(m_position, RangeOf(node).start);
    WriteExpression(&node, context);
}

// Does nothing unless the word comes next. White space before the word goes with it.
void CQueryWriter::ReplaceNext(TextView word, TextView replacement) {
    if (const size_t end = nEndOfNext(word)) {
        SkipTo(end);
        Write(replacement);
    }
}

}  // namespace ov
