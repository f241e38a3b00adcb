#include "oledb/ado/cursor_settings.h"

#include <algorithm>

namespace ov {

namespace {

using ado::LockType;

constexpr LockType kSettingLocks[] = {LockType::Optimistic, LockType::Pessimistic, LockType::ReadOnly};

size_t nSettingIndex(LockType lock) {
    return lock == LockType::ReadOnly ? 2 : lock == LockType::Pessimistic ? 1 : 0;
}

}  // namespace

CCursorSettings& CCursorKnowledge::SettingFor(LockType lock) {
    return m_settings[nSettingIndex(lock)];
}

void CCursorKnowledge::SetCursorSettings(const CCursorSettings& wishes) {
    for (const LockType ownLock : kSettingLocks) {
        CCursorSettings& setting = SettingFor(ownLock);
        setting.lock = wishes.lock == LockType::Unspecified ? ownLock : wishes.lock;
        if (wishes.location != ado::CursorLocation::None) {
            setting.location = wishes.location;
            setting.locationFixedByHost = wishes.locationFixedByHost;
        }
        if (wishes.type != ado::CursorType::Unspecified)
            setting.type = wishes.type;
    }
}

void CCursorKnowledge::RecordCapabilities(const CCursorSettings& probed) {
    const auto typeRank = std::ranges::find(kCursorTypesByPreference, probed.type) - kCursorTypesByPreference;
    m_probed[{probed.lock, probed.location, static_cast<int>(typeRank)}] = probed;
}

}  // namespace ov
