// The host's description of a connection.
#pragma once

#include <atomic>
#include <optional>
#include <string>

#include "foundation/text/wide_string.h"
#include "ov/flags.h"
#include "ov/host_objects.h"
#include "testbed/host/counted.h"

namespace ov::testbed {

// A text that is left out reaches the module as a null pointer.
struct ConnectionSettings {
    std::string name = "main";
    std::optional<std::string> provider;
    std::optional<std::string> dataSource;
    std::optional<std::string> user;
    std::optional<std::string> password;
    std::optional<std::string> database;
    std::optional<std::string> extendedInfo;
    AccessMode access = AccessMode::ReadWrite;
    Flags<ConnectionOption> options;
    int32_t connectionTimeout = -1;
    int32_t commandTimeout = -1;
    int64_t cacheSize = -2;
    int32_t kind = IConnectionDescription::kFirstKindWithCacheSize;
};

// Made as MakeRef<ConnectionDescription>(ConnectionSettings{.dataSource = "shop"}).
class ConnectionDescription final : public Counted<IConnectionDescription> {
public:
    explicit ConnectionDescription(const ConnectionSettings& settings = {});

    // How many of these objects exist: a test sees whether the module still holds one that the host let go.
    static int32_t nLive() { return s_live; }

    const ConnectionSettings& Settings() const { return m_settings; }

    const char16_t* pszGetUserName() const override { return pszTextOf(m_user); }
    const char16_t* pszGetPassword() const override { return pszTextOf(m_password); }
    const char16_t* pszGetDataSource() const override { return pszTextOf(m_dataSource); }
    AccessMode nGetAccessMode() const override { return m_settings.access; }
    const char16_t* pszGetProvider() const override { return pszTextOf(m_provider); }
    int32_t nGetConnectionTimeout() const override { return m_settings.connectionTimeout; }
    int32_t nGetCommandTimeout() const override { return m_settings.commandTimeout; }
    const char16_t* pszGetExtendedInfo() const override { return pszTextOf(m_extendedInfo); }
    const TextHolder* pGetName() const override { return &m_nameHolder; }
    uint32_t nGetOptionFlags() const override { return m_settings.options.nBits(); }
    const char16_t* pszGetDatabaseName() const override { return pszTextOf(m_database); }
    int64_t nGetCacheSize() const override { return m_settings.cacheSize; }
    const char16_t* pszGetCatalogText(const char16_t* catalog) const override { return catalog; }

private:
    ~ConnectionDescription() override { --s_live; }

    using Text = std::optional<CWideString>;
    static const char16_t* pszTextOf(const Text& text) { return text ? text->pszGetText() : nullptr; }

    const ConnectionSettings m_settings;
    const CWideString m_name;
    const TextHolder m_nameHolder{m_name.pszGetText()};
    const Text m_provider;
    const Text m_dataSource;
    const Text m_user;
    const Text m_password;
    const Text m_database;
    const Text m_extendedInfo;
    static inline std::atomic<int32_t> s_live = 0;
};

}  // namespace ov::testbed
