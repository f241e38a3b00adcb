/*
 * Works out what a refused write was about and replaces the general error just recorded with a
 * more exact one. Three checks run in turn, and the first that finds a cause ends the search: a
 * mandatory item without a value, a duplicate unique key, then, for some providers, an Oracle code
 * in the message text. The first two can name the item at fault, the last only the kind of
 * violation. When none finds a cause, no new error id is set.
 */
#include "oledb/source/write_refusal.h"

#include <optional>

#include "framework/ports/cursor_owner.h"
#include "framework/record/record_layout.h"
#include "framework/services/error_context.h"
#include "oledb/ado/ado_recordset.h"

namespace ov {
namespace {

struct OracleViolation {
    TextView code;
    ErrorId error;
};

// Searched from top to bottom, and the first code found in the message decides. Codes have to be
// in upper case here, because the message is folded to upper case before the comparison.
constexpr OracleViolation kOracleViolations[] = {
    {u"ORA-00001", ErrorId::DuplicateKey},
    {u"ORA-02299", ErrorId::DuplicateKey},
    {u"ORA-02290", ErrorId::CheckViolation},
    {u"ORA-02292", ErrorId::UpdateViolatesIntegrity},
    {u"ORA-02293", ErrorId::UpdateViolatesIntegrity},
    {u"ORA-02294", ErrorId::UpdateViolatesIntegrity},
    {u"ORA-02295", ErrorId::UpdateViolatesIntegrity},
    {u"ORA-02296", ErrorId::UpdateViolatesIntegrity},
    {u"ORA-02297", ErrorId::UpdateViolatesIntegrity},
    {u"ORA-02298", ErrorId::UpdateViolatesIntegrity},
};

bool bIsRefusal(ErrorId id) {
    return id == ErrorId::SetFieldFailed || id == ErrorId::UpdateFailed ||
           id == ErrorId::UpdateViolatesIntegrity;
}

// What the database fills in itself is never missing: an automatic identifier, or a read-only column.
CDataItem* pFindUnfilledMandatoryField(const CRecordLayout& layout, IConnection& connection,
                                       CAdoRecordset& rowset, CErrorContext& errors) {
    for (const Ref<CDataItem>& item : layout.GetItems()) {
        if (item->bIsComposite() || item->bIsAutoId() || item->bHasValue(nullptr))
            continue;
        // The field is asked under a guard, as reading its attributes can throw; a failure is
        // reported into the same errors that hold the refusal.
        const bool mandatory = bCatchErrors({&errors, &connection}, [&] {
            CAdoField& field = rowset.GetField(item->nGetIndex());
            return !field.bIsNullable() && field.bMayBeUpdatable();
        });
        if (mandatory)
            return item.Get();
    }
    return nullptr;
}

std::optional<ErrorId> FindOracleViolation(TextView message) {
    CWideString upperCase = message;
    upperCase.MakeUpper();
    for (const OracleViolation& violation : kOracleViolations) {
        if (upperCase.nFind(violation.code) != kNotFound)
            return violation.error;
    }
    return std::nullopt;
}

}  // namespace

void ExplainRefusedWrite(ICursorOwner& owner, IConnection& connection, CAdoRecordset& rowset,
                         ChangeKind write, WriteOptions options, CErrorContext& errors) {
    if (!bIsRefusal(errors.nGetLastMessageId()))
        return;
    // Taken before the checks run, since they may record errors of their own and so replace the
    // text that the Oracle search needs.
    const CWideString providerMessage = errors.pszGetLastSystemMessage();
    const auto explain = [&](ErrorId id, TextView itemName) {
        errors.SetKind(eKindOfError(id));
        errors.pGetError()->SetErrorNoReset(id, owner.pszGetFileName(), itemName);
        errors.AnnotateNames({owner.pszGetFileName(), itemName});
    };

    if (const CDataItem* missing =
            pFindUnfilledMandatoryField(*owner.pGetRecordLayout(), connection, rowset, errors))
        return explain(ErrorId::CheckViolation, missing->pszGetName());
    if (const CDataItem* duplicate = owner.pFindDuplicateUniqueKey(write, options))
        return explain(ErrorId::DuplicateKey, duplicate->pszGetName());
    if (!rowset.GetAdoConnection().GetQuirks().explainsRefusalFromMessage)
        return;
    // A message such as "ora-02292: ..." gives UpdateViolatesIntegrity, with an empty item name.
    if (const std::optional<ErrorId> violation = FindOracleViolation(providerMessage))
        explain(*violation, {});
}

}  // namespace ov
