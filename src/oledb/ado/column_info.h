#pragma once

#include <cstdint>
#include <optional>

#include "foundation/ref_object.h"
#include "foundation/text/wide_string.h"
#include "framework/description/item_storage.h"
#include "ov/flags.h"
#include "platform/ado_constants.h"

namespace ov {

class CAdoConnection;

// All bits are set when the provider cannot tell.
using FieldAttributes = Flags<ado::FieldAttribute>;

// One column as a provider describes it: a field of a recordset, or a column of a catalog's table.
// Whatever asks the provider throws a module error when that fails.
class CColumnInfo : public CRefObject {
public:
    static constexpr int32_t kUnlimitedSize = -1;

    // Characters for text, bytes for binary data.
    virtual int32_t nGetDefinedSize() = 0;
    virtual int32_t nGetNumericScale() = 0;
    virtual int32_t nGetPrecision() = 0;
    virtual TextView pszGetOwnerName() = 0;
    virtual CAdoConnection* pGetAdoConnection() = 0;

    // These ask the provider once.
    const CWideString& pszGetName();
    ado::DataType nGetCachedAdoType();
    bool bIsAutoIncrementCached();
    TextView pszGetTypeName();
    // Also true when the provider does not know.
    bool bMayBeUpdatable();
    bool bIsNullable();
    bool bIsLong();

    // For error reports, which are made while the provider is failing: empty instead of throwing.
    TextView pszGetNameNoThrow() noexcept;
    TextView pszGetTypeNameNoThrow() noexcept;

    // How the column is held as an item. Throws for a type that no item can hold.
    ItemStorage GetItemType();

protected:
    virtual CWideString ReadName() = 0;
    virtual ado::DataType nGetAdoType() = 0;
    virtual bool bIsAutoIncrement() = 0;
    virtual FieldAttributes nGetAttributes() = 0;

private:
    FieldAttributes nGetCachedAttributes();
    ItemStorage GetTextStorage(bool wide);
    ItemStorage GetBinaryStorage();
    ItemStorage GetNumericStorage();

    CWideString m_name;
    ado::DataType m_adoType = ado::DataType::Empty;
    std::optional<bool> m_isAutoIncrement;
    std::optional<FieldAttributes> m_attributes;
};

}  // namespace ov
