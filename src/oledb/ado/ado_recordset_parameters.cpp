// Opening a statement that has values. Providers refuse some types as parameters without saying which, so one
// family of types after the other is written into the text instead, and the connection remembers what helped.

#include "oledb/ado/ado_command.h"
#include "oledb/ado/ado_recordset.h"
#include "oledb/ado/error_details.h"
#include "oledb/ado/recordset_statement.h"
#include "platform/oledb.h"

namespace ov {

namespace {

// The likeliest first. Binary values have no literal that every database takes.
constexpr TypeClass kRetryOrder[] = {TypeClass::Text, TypeClass::DateTime, TypeClass::Decimal,
                                     TypeClass::Real, TypeClass::Integer,  TypeClass::Boolean};

bool bBlamesParameterType(com::HResult code) {
    return code == oledb::kErrorsOccurred || code == oledb::kBadType || code == oledb::kBadTypeName;
}

// These providers report a refused type like any other failure.
bool bMayHideParameterType(const CAdoConnection& connection, com::HResult code) {
    return connection.GetQuirks().hidesParameterTypeErrors ||
           (connection.GetQuirks().failureMayHideParameterType && code == com::kFail);
}

}  // namespace

void CAdoRecordset::OpenWithParameters() {
    try {
        OpenCommand(m_connection->nGetConversionTypes());
    } catch (_CXErrorModule17& error) {
        const com::HResult code = nGetAdoCode(error);
        if (bBlamesParameterType(code)) {
            if (bRetryWithTypeClasses(&error))
                return;
            error.InsertMessage(MessageId::ParameterTypesRefused);
        } else if (bMayHideParameterType(*m_connection, code) && bRetryWithTypeClasses(nullptr)) {
            return;
        }
        throw;
    }
}

// The errors of the retries are nested in `failures`, when that is given.
bool CAdoRecordset::bRetryWithTypeClasses(CXError* failures) {
    TypeClasses literalClasses = m_connection->nGetConversionTypes();
    const TypeClasses candidates = m_statement->nGetValueTypeClasses().Without(literalClasses);
    for (const TypeClass candidate : kRetryOrder) {
        // A provider that threw may have run the statement: it must not run twice.
        if (!candidates.bHas(candidate) || m_connection->bIsLost())
            continue;
        literalClasses |= candidate;
        try {
            OpenCommand(literalClasses);
            m_connection->AddConversionType(candidate);
            return true;
        } catch (const _CXErrorModule17& error) {
            if (failures)
                failures->AddNestedCopy(error);
        }
    }
    return false;
}

void CAdoRecordset::OpenCommand(TypeClasses literalClasses) {
    const std::unique_ptr<CAdoCommand> command = m_statement->pBuildAdoParameters(literalClasses);
    const com::Variant source = command->GetCommandVariant();
    const auto open = [&] {
        Call(m_recordset, &ado::Recordset::Open, source, com::Variant::Missing(), m_wanted.type,
             m_wanted.lock, ado::CommandType::Unspecified);
    };
    AmendErrors([&] { Guard(Where(12), open, ErrorId::OpenRecordsetFailed); },
                [&](CXError& error) {
                    if (error.nGetErrorId() == ErrorId::ProviderException) {
                        error.SetErrorNoReset(ErrorId::OpenRecordsetFailed);
                        error.SetInfo(InfoField::NativeCode,
                                      static_cast<int64_t>(ErrorId::OpenRecordsetFailed));
                    }
                    AddStatementTexts(error, m_statement->Describe(),
                                      command->Describe(m_statement->GetConnection()));
                });
}

}  // namespace ov
