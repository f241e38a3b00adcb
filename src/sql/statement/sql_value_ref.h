#pragma once

#include "foundation/text/wide_string.h"
#include "framework/ports/value_ref.h"
#include "ov/item_description.h"
#include "ov/ref.h"
#include "ov/sql_module.h"
#include "sql/connection/connection_base.h"

namespace ov {

class CItemValueBuffer;

class CSqlValueRef final : public IValueRef {
public:
    CSqlValueRef(CItemValueBuffer& buffer, size_t position, ValueRefFlags flags, TextView name = {});
    ~CSqlValueRef() override;

    // The same value, for another place.
    Ref<CSqlValueRef> pClone(size_t position) const;

    CItemValueBuffer& GetBuffer() const override { return *m_buffer; }
    // A copy of what the buffer holds now.
    CTypedValue GetValue() const;
    size_t nGetPosition() const override { return m_position; }
    ValueRefFlags GetFlags() const override { return m_flags; }
    TextView pszGetName() const { return m_name; }
    bool bIsCursorParameter() const;

    CDataItem* pGetItem() const override { return m_item.Get(); }
    void SetItem(CDataItem* item) override;
    // For a value that stands against an item which the statement does not read.
    void SetDescription(IItemDescription* description) { m_description = Ref<IItemDescription>(description); }
    IItemDescription* pGetDescription() const override { return m_description.Get(); }
    LiteralTypes GetLiteralTypes() const;

    // Of a LIKE pattern: a backslash, unless another was set.
    char16_t nGetEscapeCharacter() const override { return m_escape; }
    void SetEscapeCharacter(char16_t escape) { m_escape = escape; }

    // Replaces a file's name by its content; any other value stays.
    bool bResolvePendingValue(CErrorContext* errors);
    bool bEquals(const IValueRef& other) const override;

private:
    const Ref<CItemValueBuffer> m_buffer;
    const size_t m_position;
    ValueRefFlags m_flags;
    const CWideString m_name;
    Ref<CDataItem> m_item;
    Ref<IItemDescription> m_description;
    char16_t m_escape = u'\\';
};

}  // namespace ov
