#pragma once

#include "foundation/errors/error_id.h"
#include "foundation/errors/site.h"
#include "foundation/ref_object.h"
#include "oledb/ado/com_call.h"
#include "oledb/ado/connection_string.h"
#include "oledb/ado/cursor_settings.h"
#include "platform/ado.h"
#include "sql/connection/connection_base.h"
#include "sql/connection/passwords.h"
#include "sql/statement/type_classes.h"

namespace ov {

struct AdoSite;

// What the provider says of its SQL. A literal that it does not give is empty.
struct ProviderLiterals {
    CWideString quotePrefix;
    CWideString quoteSuffix;
    LikeLiterals like;
};

// One ADO connection, and what has been learnt about its provider. The last reference closes it.
// Like every wrapper it is used under the module lock, and throws its failures as module errors.
class CAdoConnection final : public CRefObject {
public:
    // Makes no call to ADO yet.
    explicit CAdoConnection(ConnectionParameters parameters);
    ~CAdoConnection() override;

    // For messages: any password in them is masked.
    const CWideString& pszGetDataSource() const { return m_shownDataSource; }
    const CWideString& pszGetProvider() const { return m_shownProvider; }
    // A text of the provider's, with every password that this connection was given masked.
    CWideString ConcealPasswords(TextView text) const { return m_passwords.Conceal(text); }
    // This holds the password: never show it.
    CWideString GetConnectionString() const { return BuildConnectionString(m_parameters, m_traits.quirks); }

    const ProviderQuirks& GetQuirks() const { return m_traits.quirks; }
    const Dialect& GetDialect() const { return *m_traits.dialect; }
    bool bNeedsLocaleReset() const { return m_traits.changesLocale; }

    // Both do nothing when it is open. The second answers the provider's refusal instead of throwing it.
    void Connect();
    std::optional<ComError> ConnectKeepError();
    [[noreturn]] void ThrowConnectFailure(const ComError& refusal, Site site);
    void Close();
    bool bIsCreated() const { return m_created; }
    bool bIsOpen() const { return m_open; }
    // Lost once the provider threw, or said that the link to the database broke. It stays so: nothing more
    // reaches the provider through it, not even its close, and every call answers the lost-connection error.
    // Whatever its provider held, a transaction above all, is in no known state, and would be the worse for
    // any write that went on in it.
    bool bIsLost() const { return m_lost; }
    void MarkLost() { m_lost = true; }

    // Null until the first connect.
    const Ref<ado::Connection>& GetConnection() const { return m_connection; }
    com::Variant GetConnectionVariant() const { return com::Variant::FromObject(m_connection.Get()); }

    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();

    // The errors of the provider's last failure.
    int32_t nGetErrorCount();
    Ref<ado::Error> pGetError(int32_t index);

    const ProviderLiterals& GetLiterals() const { return m_literals; }
    CWideString QuoteName(TextView name) const;
    // One line for each data type: its name, a tab and the host's code for it.
    CWideString ListProviderTypes();

    CCursorKnowledge& GetCursors() { return m_cursors; }

    // The values that this provider gets as literals, because it refuses them as parameters.
    TypeClasses nGetConversionTypes() const { return m_conversionTypes; }
    void AddConversionType(TypeClass refused);

    // The report on the connection has both parts; errors get the second only.
    CWideString DumpParameters() const;
    CWideString DumpCapabilities() const;

private:
    AdoSite Where(uint32_t site);
    void CreateAdoObject();
    void ReadLiterals();
    Ref<ado::Recordset> pOpenSchema(ado::Schema schema);
    template <class Calls>
    auto ReadErrors(uint32_t site, Calls calls);
    template <class Calls>
    void TransactionCall(uint32_t site, Calls calls, ErrorId id);

    ConnectionParameters m_parameters;
    const ProviderTraits m_traits;
    const CConnectionPasswords m_passwords;
    const CWideString m_shownDataSource;
    const CWideString m_shownProvider;

    Ref<ado::Connection> m_connection;
    bool m_created = false;  // the object exists, and has its mode and time-outs
    bool m_open = false;
    bool m_lost = false;

    ProviderLiterals m_literals;
    CCursorKnowledge m_cursors;
    TypeClasses m_conversionTypes;
    TypeClasses m_learnedConversionTypes;
};

}  // namespace ov
