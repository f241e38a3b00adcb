#include "testbed/host/connection_description.h"

#include "testbed/values/script_value.h"

namespace ov::testbed {
namespace {

std::optional<CWideString> WidenIfAny(const std::optional<std::string>& text) {
    return text ? std::optional(Widen(*text)) : std::nullopt;
}

}  // namespace

ConnectionDescription::ConnectionDescription(const ConnectionSettings& settings)
    : Counted(settings.kind),
      m_settings(settings),
      m_name(Widen(settings.name)),
      m_provider(WidenIfAny(settings.provider)),
      m_dataSource(WidenIfAny(settings.dataSource)),
      m_user(WidenIfAny(settings.user)),
      m_password(WidenIfAny(settings.password)),
      m_database(WidenIfAny(settings.database)),
      m_extendedInfo(WidenIfAny(settings.extendedInfo)) {
    ++s_live;
}

}  // namespace ov::testbed
