// What all collections share: items by number, or by name without regard to case.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "testbed/ado/objects/com_object.h"

namespace ov::testbed::provider {

// Item has GetName(). The name of the collection begins the names of its calls.
template <class Interface, class ItemInterface, class Item>
class Collection : public ComObject<Interface> {
public:
    using Items = std::vector<Ref<Item>>;

    // The call names are put together once and kept, because Serve is given pointers into them.
    Collection(const std::string& name, ErrorListPointer errors, Items items = {})
        : ComObject<Interface>(std::move(errors)),
          m_items(std::move(items)),
          m_countCall(name + ".get_Count"),
          m_itemCall(name + ".get_Item") {}

    // Refresh runs inside Serve, so a failure while reading the items again becomes a result code
    // like any other.
    HResult OV_STDCALL get_Count(int32_t* count) override {
        return this->Serve(m_countCall.c_str(), [&] {
            Refresh();
            *count = static_cast<int32_t>(m_items.size());
        });
    }

    // The item goes out with a reference of its own, which the caller must release. On failure the
    // caller finds null.
    HResult OV_STDCALL get_Item(VARIANT index, ItemInterface** item) override {
        *item = nullptr;
        return this->Serve({m_itemCall.c_str(), TextOf(index)}, [&] {
            Refresh();
            *item = Ref<Item>(*Find(index)).Detach();
        });
    }

    const Items& GetItems() const { return m_items; }

    // For a collection that stays while what it holds changes.
    void Replace(const ErrorListPointer& errors, Items items) {
        // The error list changes along with the items, so later failures are reported to the list
        // that belongs to the new content.
        this->m_errors = errors;
        m_items = std::move(items);
    }

protected:
    // A live collection reads its items again.
    virtual void Refresh() {}

    // Gives a valid position or throws, so callers may use the result without a check. A text is
    // always a name, even "1".
    typename Items::iterator Find(const VARIANT& index) {
        auto found = m_items.end();
        com::Variant number;
        if (index.vt == com::VarType::Bstr) {
            const std::string name = TextOf(index);
            found = std::find_if(m_items.begin(), m_items.end(),
                                 [&](const Ref<Item>& item) { return item->GetName() == name; });
            // An exact match goes first, so that names differing only in case can each be reached.
            // With "ID" and "id", asking for "id" gives the second and "Id" the first.
            if (found == m_items.end())
                found = std::find_if(m_items.begin(), m_items.end(), [&](const Ref<Item>& item) {
                    return bEqualAscii(item->GetName(), name);
                });
        } else if (com::bSucceeded(com::VariantChangeType(&number, &index, com::VarType::I4)) &&
                   static_cast<size_t>(number.lVal) < m_items.size()) {
            found = m_items.begin() + number.lVal;
        }
        if (found == m_items.end())
            throw Failure(ado::ErrorNumber::ItemNotFound,
                          "The collection has no item of that name or number.");
        return found;
    }

    Items m_items;

private:
    const std::string m_countCall;
    const std::string m_itemCall;
};

}  // namespace ov::testbed::provider
