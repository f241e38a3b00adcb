// The values of a data file's current record.
#include <algorithm>

#include "testbed/host/data_file.h"

namespace ov::testbed {
namespace {

constexpr int32_t kDeletedState = 128;

// A component as it stands in the value of a composite key: without terminator, and padded with zeros.
// The last one is left unpadded when it is a text, so that a prefix can be sought.
std::string KeyBytes(const IItemDescription& component, const Value& value, bool last) {
    const ItemType type = component.nGetType();
    const auto size = static_cast<size_t>(component.nGetCapacity(0)) * (type == ItemType::WideText ? 2 : 1);
    const Value converted = value.As(nValueTypeFromItemType(type));
    std::string bytes(converted.Typed()->GetBytes());
    const size_t length = std::min(bytes.size(), size);
    if (!last || !bIsPlainTextType(converted.Typed()->eGetType()) || bytes.size() > size)
        bytes.resize(size);
    if (type == ItemType::Decimal) {
        const int32_t scale = component.nGetScale();
        converted.Typed()->nStoreNumeric(component.nGetIntegerDigits() + scale, scale, bytes.data(), size);
    }
    if (type == ItemType::VarBinary)
        bytes.insert(0, {static_cast<char>(length), static_cast<char>(length >> 8)});
    return bytes;
}

}  // namespace

Ref<IItemDescription> DataFile::Item(std::string_view name) const {
    Ref<IItemDescription> item = ItemNamed(*m_table, Widen(name).pszGetText());
    if (!item)
        throw std::logic_error("no item is named " + std::string(name));
    return item;
}

int32_t DataFile::nMemoIndex(const IItemDescription& item) const {
    for (int32_t index = 0; index < m_table->nGetMemoCount(); ++index) {
        if (MemoAt(*m_table, index) == &item)
            return index;
    }
    throw std::logic_error(Narrow(item.pszGetName()) + " is no memo");
}

DataFile::Image DataFile::CurrentImage() {
    IRecordImage* image = nullptr;
    Check(m_interface->bGetCurrentRecord(&m_file, &image));
    return Image(image);
}

Value DataFile::Read(const IItemDescription& item, int32_t element) {
    Value value;
    if (item.bIsMemo())
        Check(m_interface->bGetItemValue(&m_file, nMemoIndex(item), value.Typed()));
    else if (const Image image = CurrentImage(); image->bIsPresent(&item, element))
        image->ReadValue(*value.Typed(), &item, element);
    return value;
}

void DataFile::Write(const IItemDescription& item, const Value& value, int32_t element) {
    if (item.bIsMemo())
        return Check(m_interface->bSetItemValue(&m_file, nMemoIndex(item), value.Typed()));
    Image image = CurrentImage();
    image->WriteValue(&item, *value.Typed(), element);
    Check(m_interface->bSetCurrentRecord(&m_file, image.release()));
}

Value DataFile::Get(std::string_view item, int32_t element) {
    return Read(*Item(item), element);
}

void DataFile::Set(std::string_view item, const Value& value, int32_t element) {
    Write(*Item(item), value, element);
}

void DataFile::Set(Assignments values) {
    for (const auto& [item, value] : values)
        Set(item, value);
}

void DataFile::Clear() {
    for (int32_t index = 0; index < m_table->nGetItemCount(); ++index) {
        const Ref<IItemDescription> item = ItemAt(*m_table, index);
        for (int32_t element = 0; element < item->nGetDimension() && !item->bIsCompositeKey(); ++element) {
            const CTypedValue* value = item->pGetDefaultValue(element + 1);
            Write(*item, value ? Value(*value) : Value(), element);
        }
    }
}

std::string DataFile::Row(std::initializer_list<std::string_view> items) {
    std::string row;
    for (const std::string_view item : items)
        row += '|' + Get(item).Text();
    for (int32_t index = 0; items.size() == 0 && index < m_table->nGetItemCount(); ++index) {
        if (const Ref<IItemDescription> item = ItemAt(*m_table, index); !item->bIsCompositeKey())
            row += '|' + Read(*item, 0).Text();
    }
    return row.erase(0, 1);
}

Value DataFile::KeyValue(std::string_view key, std::span<const Value> parts) const {
    const Ref<IItemDescription> composite = Item(key);
    if (std::ssize(parts) > composite->nGetSubItemCount())
        throw std::logic_error("too many values for the key " + std::string(key));
    std::string bytes;
    int32_t index = 0;
    for (const Value& part : parts)
        bytes += KeyBytes(*ComponentAt(*composite, index++), part, &part == &parts.back());
    return Value::Binary(bytes);
}

void DataFile::LoadMemo(std::string_view item, std::string_view path) {
    Check(m_interface->bSetItemTextByIndex(&m_file, nMemoIndex(*Item(item)), Widen(path).pszGetText()));
}

void DataFile::SaveMemo(std::string_view item, std::string_view path) {
    Check(m_interface->bSaveMemoToFile(&m_file, nMemoIndex(*Item(item)), Widen(path).pszGetText()));
}

bool DataFile::bIsDeleted() {
    int32_t state = 0;
    Check(m_interface->bGetRecordState(&m_file, 0, &state));
    return state == kDeletedState;
}

void DataFile::Add(Assignments values, WriteOptions options) {
    Clear();
    Set(values);
    Add(options);
}

void DataFile::Modify(Assignments values, WriteOptions options) {
    Set(values);
    Modify(options);
}

}  // namespace ov::testbed
