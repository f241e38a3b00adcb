// The kinds of cursor that a connection asks for, and what it has learnt about them.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <tuple>

#include "foundation/text/wide_string.h"
#include "ov/flags.h"
#include "platform/ado_constants.h"

namespace ov {

using Capabilities = Flags<ado::CursorOption>;

struct CursorOptionName {
    ado::CursorOption option;
    const char16_t* name;
};

// In the order in which a provider is asked, and in which they are reported.
inline constexpr CursorOptionName kCursorOptions[] = {
    {ado::CursorOption::AddNew, u"adAddNew"},
    {ado::CursorOption::ApproxPosition, u"adApproxPosition"},
    {ado::CursorOption::Bookmark, u"adBookmark"},
    {ado::CursorOption::Delete, u"adDelete"},
    {ado::CursorOption::Find, u"adFind"},
    {ado::CursorOption::HoldRecords, u"adHoldRecords"},
    {ado::CursorOption::Index, u"adIndex"},
    {ado::CursorOption::MovePrevious, u"adMovePrevious"},
    {ado::CursorOption::Notify, u"adNotify"},
    {ado::CursorOption::Resync, u"adResync"},
    {ado::CursorOption::Seek, u"adSeek"},
    {ado::CursorOption::Update, u"adUpdate"},
    {ado::CursorOption::UpdateBatch, u"adUpdateBatch"},
};

// What reading by key needs of a cursor.
inline constexpr Capabilities kNavigationCapabilities{ado::CursorOption::Find, ado::CursorOption::Bookmark,
                                                      ado::CursorOption::MovePrevious};

inline constexpr ado::CursorType kCursorTypesByPreference[] = {
    ado::CursorType::Keyset, ado::CursorType::Static, ado::CursorType::Dynamic, ado::CursorType::ForwardOnly};

// A location or a type that is left unspecified is negotiated with the provider.
struct CCursorSettings {
    ado::LockType lock = ado::LockType::Unspecified;
    ado::CursorLocation location = ado::CursorLocation::None;
    ado::CursorType type = ado::CursorType::Unspecified;
    std::optional<Capabilities> capabilities;  // empty until probed
    bool locationFixedByHost = false;          // the cursor is then kept, whatever it can do

    bool bIsComplete() const {
        return location != ado::CursorLocation::None && type != ado::CursorType::Unspecified;
    }
};

// For reports, in the names that ADO uses.
CWideString FormatCursorSettings(const CCursorSettings& settings);

// One setting for each lock type, and the capabilities of every cursor that was probed.
class CCursorKnowledge {
public:
    // The lock types other than read-only and pessimistic share the setting of the optimistic one.
    CCursorSettings& SettingFor(ado::LockType lock);
    // What `wishes` specifies replaces that part of all three settings.
    void SetCursorSettings(const CCursorSettings& wishes);
    void RecordCapabilities(const CCursorSettings& probed);

    // For the report. The settings come in the order optimistic, pessimistic, read-only.
    const auto& Settings() const { return m_settings; }
    const auto& ProbedCursors() const { return m_probed; }

private:
    std::array<CCursorSettings, 3> m_settings;
    std::map<std::tuple<ado::LockType, ado::CursorLocation, int>, CCursorSettings> m_probed;
};

}  // namespace ov
