// The text form of an error.

#include <utility>

#include "foundation/errors/error.h"
#include "foundation/text/text_helpers.h"

namespace ov {
namespace {

using namespace ErrorSection;

// When headerNumber1 holds this value, WriteHeader picks the message that takes headerNumber2
// alone.
constexpr uint16_t kNoHeaderNumber = 0xFFFF;

// Several levels share a caption: both host-fatal values read as Fatal, and the host's own range
// and HostOwnOther read as Host. Other values get the Unknown caption; WriteCodes passes the raw
// number along with it.
MessageId eLevelCaption(ErrorLevel level) {
    using enum ErrorLevel;
    const bool hostFatal = level == HostFatalFirst || level == HostFatalSecond;
    const bool hostOwn = (level >= HostOwnFirst && level <= HostOwnLast) || level == HostOwnOther;
    if (level == None)
        return MessageId::DumpLevelNone;
    if (level == Recoverable)
        return MessageId::DumpLevelRecoverable;
    if (level == Fatal || hostFatal)
        return MessageId::DumpLevelFatal;
    return hostOwn ? MessageId::DumpLevelHost : MessageId::DumpLevelUnknown;
}

// Appends one error to the text as groups of lines with an empty line between groups. The pieces
// of a group go through Put, which knows whether a gap is due, so a group with nothing to show
// leaves no stray empty line.
class CErrorDump {
public:
    CErrorDump(const CXError& error, CWideString& text, uint32_t sections)
        : m_error(error), m_fields(error.fields), m_text(text), m_sections(sections) {}

    void Write() {
        for (const auto group :
             {&CErrorDump::WriteHeader, &CErrorDump::WriteUserMessage, &CErrorDump::WriteCodes,
              &CErrorDump::WriteSystemError, &CErrorDump::WriteDetails}) {
            // No gap is due until something has been written: with no header but a user message,
            // the message starts at once and the codes get the first empty line. Setting the flag
            // afresh for each group keeps two silent groups from adding up to two gaps.
            m_gapDue = m_written;
            (this->*group)();
        }
        if (bWants(kNested))
            WriteNested();
    }

private:
    bool bWants(uint32_t section) const { return (m_sections & section) != 0; }

    void Put(TextView piece) {
        if (std::exchange(m_gapDue, false))
            m_text += kNewLine;
        m_text += piece;
        m_written = true;
    }

    void Line(TextView line) {
        Put(line);
        Put(kNewLine);
    }

    // By value, because the fields of an error are unaligned.
    template <class... Args>
    void Line(MessageId id, Args... args) {
        Line(MessageText(id, args...));
    }

    // Whether to write a section. One that is wanted but empty gets its stand-in line.
    bool bShows(uint32_t section, bool filled, MessageId standIn) {
        if (bWants(section) && !filled && !bWants(kSkipEmpty))
            Line(standIn);
        return bWants(section) && filled;
    }

    static TextView TextOf(ErrorText text) { return text.chars; }

    void WriteHeader() {
        const TextView source = TextOf(m_fields.headerSource);
        const TextView header = TextOf(m_fields.headerText);
        if (!bWants(kHeader) || (source.empty() && header.empty()))
            return;
        Line(MessageId::DumpHeader);
        if (!source.empty()) {
            const TextView note = TextOf(m_fields.headerSourceNote);
            const CWideString suffix = note.empty() ? CWideString() : Format(u" (%s)", note);
            if (m_fields.headerNumber1 == kNoHeaderNumber)
                Line(MessageId::DumpSourceLine, source, suffix, m_fields.headerNumber2);
            else
                Line(MessageId::DumpSourcePosition, source, suffix, m_fields.headerNumber1,
                     m_fields.headerNumber2);
        }
        if (!header.empty())
            Line(MessageId::DumpHeaderText, header, uint32_t{m_fields.headerByte});
    }

    void WriteUserMessage() {
        const TextView message = m_error.pszGetUserMessage();
        if (!bShows(kUserMessage, !message.empty(), MessageId::DumpNoUserMessage))
            return;
        if (!bWants(kNoUserCaption))
            Line(MessageId::DumpUserMessage);
        Line(message);
    }

    void WriteCodes() {
        if (bWants(kErrorId))
            Line(MessageId::DumpErrorId, m_fields.errorId);
        if (bWants(kLevel))
            Line(eLevelCaption(m_fields.level), static_cast<int32_t>(m_fields.level));
        // A zero extra code is still written as a number unless kSkipEmpty is set.
        if (bWants(kExtraCode) && (m_fields.extraCode != 0 || !bWants(kSkipEmpty)))
            Line(MessageId::DumpExtraCode, m_fields.extraCode);
    }

    void WriteSystemError() {
        if (bShows(kSystemError, m_fields.systemError != 0, MessageId::DumpNoSystemError))
            Line(MessageId::DumpSystemError, m_fields.systemError);
        // The message is tested apart from the code, because SetSystemMessage stores a text with
        // the code at zero.
        const TextView message = m_error.pszGetSystemMessage();
        if (bShows(kSystemMessage, !message.empty(), MessageId::DumpNoSystemMessage)) {
            Line(MessageId::DumpSystemMessage);
            Put(message);  // the system's texts bring their own line end
        }
    }

    void WriteDetails() {
        const TextView moduleName = TextOf(m_fields.moduleName);
        if (bShows(kModule, !moduleName.empty(), MessageId::DumpNoModule))
            Line(MessageId::DumpModule, moduleName, TextOf(m_fields.version));
        if (bShows(kPublicCode, m_fields.publicCode != 0, MessageId::DumpNoPublicCode))
            Line(MessageId::DumpPublicCode, m_fields.publicCode);
        const TextView debugInfo = m_error.pszGetDebugInfo();
        if (bShows(kDebugInfo, !debugInfo.empty(), MessageId::DumpNoDebugInfo)) {
            Line(MessageId::DumpDebugInfo);
            Line(debugInfo);
        }
        if (bShows(kInfoFields, m_error.nGetInfoCount() > 0, MessageId::DumpNoInfoFields))
            WriteInfoFields();
    }

    void WriteInfoFields() {
        // Line breaks go before the fields, so the list ends without one, and the caption must not
        // bring its own.
        Put(MessageText(MessageId::DumpInfoFields));
        for (int32_t i = 0; i < m_error.nGetInfoCount(); ++i) {
            const CWideString line = DumpInfoField(m_error.GetInfoAt(i));
            // Empty texts and fields without a dump form, such as addresses, come back as an empty
            // string and take no line.
            if (!line.bIsEmpty()) {
                Put(kNewLine);
                Put(line);
            }
        }
    }

    void WriteNested() {
        for (int32_t i = 0; i < m_error.nGetNestedCount(); ++i) {
            m_text += Format(u"\r\n----- %s -----\r\n\r\n", MessageText(MessageId::DumpNestedError, i + 1));
            // The nested error appends to the same text and gets the same sections, kNested
            // included, so its own nested errors can follow inside its part.
            m_error.pGetNested(i)->GetText(m_text, m_sections);
            m_text += kNewLine;
        }
    }

    const CXError& m_error;
    const ErrorFields& m_fields;
    CWideString& m_text;
    uint32_t m_sections;
    // Says whether this dump has written anything, not whether m_text held text at the start.
    bool m_written = false;
    bool m_gapDue = false;  // an empty line comes before the next piece
};

}  // namespace

void CXError::GetText(CWideString& text, uint32_t sections) const {
    CErrorDump(*this, text, sections).Write();
}

}  // namespace ov
