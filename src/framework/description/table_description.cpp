/*
 * Builds and answers for the structure of a table: its items, keys and memos, their names and
 * their places in a record. Items enter through AddItem, which names them, puts them in order and
 * lists keys and memos; ComputeOffsets must then run to give them offsets and set the record
 * sizes. The module works with borrowed item pointers, while the methods for the host hand out
 * counted references and stop exceptions at the boundary. A registry of live descriptions tells
 * the module's own from those that the host made.
 */
#include "framework/description/table_description.h"

#include <algorithm>
#include <unordered_set>

#include "foundation/host/host_services.h"
#include "foundation/text/format.h"
#include "framework/ports/connection.h"
#include "framework/ports/driver_port.h"
#include "framework/ports/newest_driver.h"
#include "framework/services/error_context.h"
#include "framework/services/host_edge.h"
#include "framework/services/module_lock.h"
#include "ov/host_objects.h"

namespace ov {
namespace {

using Here = SiteIn<SourceFile::TableDescription>;

constexpr int32_t kFirstExprNumber = 1000;

// Every description of the module's. The host's come from another compiler, so no cast can tell them apart.
// It is never destroyed, because a host may release a description while the process ends.
std::unordered_set<const ITableDescription*>& OwnDescriptions() {
    static auto* const descriptions = new std::unordered_set<const ITableDescription*>;
    return *descriptions;
}

TextView WithoutTrailingBlanks(TextView name) {
    // For a name of blanks only, find_last_not_of gives npos, and adding 1 wraps it to 0, so the
    // result is empty.
    return name.substr(0, name.find_last_not_of(u' ') + 1);
}

CWideString NumberedName(TextView base, int32_t number) {
    return Format(u"%s%d", base, number);
}

// The Ref takes a reference and Detach gives it up without releasing it, so the receiver has to
// release the item.
IItemDescription* pGiveToHost(CItemDescription* item) {
    return Ref<IItemDescription>(item).Detach();
}

IItemDescription* pGiveToHost(CTableDescription::ItemList list, int32_t index) {
    // A negative index becomes a huge unsigned one and gives null like any other that is out of
    // range.
    const auto position = static_cast<size_t>(index);
    return position < list.size() ? pGiveToHost(list[position].Get()) : nullptr;
}

// Number 0 goes in front and moves the others up; any other goes last, and -1 first learns its place.
void Place(std::vector<Ref<CItemDescription>>& list, CItemDescription& item, int32_t number,
           void (CItemDescription::*setNumber)(int32_t)) {
    if (number == 0) {
        list.emplace(list.begin(), &item);
        // Starts at 1 because the new item already bears number 0. Two items numbered 0 and 1
        // become 1 and 2.
        for (size_t i = 1; i < list.size(); ++i)
            (*list[i].*setNumber)(static_cast<int32_t>(i));
        return;
    }
    // Must run before the item is appended, while the size still equals its future position: in a
    // list of three it gets number 3. A number other than 0 or -1 is kept as given, even if it
    // differs from the position.
    if (number == -1)
        (item.*setNumber)(static_cast<int32_t>(list.size()));
    list.emplace_back(&item);
}

}  // namespace

CWideString FormatExprName(int32_t index) {
    return Format(u"Expr%d", kFirstExprNumber + index);
}

CTableDescription::CTableDescription(IConnection& connection) : m_connection(connection) {
    // The set holds interface addresses, so the pointer is converted to ITableDescription here,
    // and pFromInterface casts back from that same type.
    OwnDescriptions().insert(this);
}

CTableDescription::~CTableDescription() {
    // Without this, a host's description created later at the same address would pass for one of
    // the module's.
    OwnDescriptions().erase(this);
}

const CTableDescription* CTableDescription::pFromInterface(const ITableDescription* table) {
    // The pointer is only compared, never followed, before the set confirms it; the cast is valid
    // for registered addresses alone.
    return OwnDescriptions().contains(table) ? static_cast<const CTableDescription*>(table) : nullptr;
}

Ref<CTableDescription> CTableDescription::pImport(ITableDescription& table, IConnection& connection,
                                                  CErrorContext* errors) {
    // The caller then shares the original, so a change made through the result shows to its other
    // holders.
    if (pFromInterface(&table))
        return Ref<CTableDescription>(static_cast<CTableDescription*>(&table));
    const auto copy = MakeRef<CTableDescription>(connection);
    return copy->bCopyHostTable(table, errors) ? copy : nullptr;
}

void CTableDescription::AddItem(CItemDescription& item) {
    // The item must not be in the list yet, or the search would find its own name and number it
    // needlessly.
    GiveUniqueName(item);
    Place(m_items, item, item.nGetColumnIndex(), &CItemDescription::SetColumnIndex);
    if (item.bIsKey())
        AddKey(item);
    // Memos stay in the order in which they were added, even when column index 0 puts one first
    // among the items.
    if (item.bIsMemo())
        m_memos.emplace_back(&item);
}

void CTableDescription::AddKey(CItemDescription& key) {
    Place(m_keys, key, key.nGetKeyNumber(), &CItemDescription::SetKeyNumber);
}

// If "Name" is taken, it tries "Name2", then "Name3", building each from the base and not from the
// last attempt. The comparison ignores case, so "NAME" also blocks "Name".
void CTableDescription::GiveUniqueName(CItemDescription& item) const {
    CWideString base = item.pszGetName();
    if (base.bIsEmpty())
        base = FormatExprName(m_valueCount);
    CWideString name = base;
    for (int32_t number = 2; pFindItemByNameMode(name); ++number)
        name = NumberedName(base, number);
    item.SetName(name);
}

// Starts again from zero, so it can be repeated after changes. Take A of 4 bytes, B of dimension 3
// and 24 bytes in total, and a composite key K of 12: they get offsets 0, 4 and 28 and value
// indexes 0, 1 and 4. The full size is 40, and the record size, which leaves out K, is 28.
void CTableDescription::ComputeOffsets() {
    m_recordSize = m_fullRecordSize = m_valueCount = 0;
    for (const Ref<CItemDescription>& item : m_items) {
        item->SetPlace(m_fullRecordSize, m_valueCount);
        m_valueCount += item->nGetDimension();
        m_fullRecordSize += item->nGetTotalSize();
        if (!item->bIsCompositeKey())
            m_recordSize += item->nGetTotalSize();
    }
}

CItemDescription* CTableDescription::pIdentifyingKey() const {
    // The choice is kept, so keys added later do not change it; SetIdentifyingKey replaces it, or
    // with null has it made anew. A table without items gives null and is tried again on the next
    // call.
    if (!m_identifyingKey)
        m_identifyingKey = Ref<CItemDescription>(pChooseIdentifyingKey());
    return m_identifyingKey.Get();
}

// Each test runs over its whole list before a weaker one is tried, so a primary key in last place
// beats a unique key in first. A memo is taken from the items only when all of them are memos.
CItemDescription* CTableDescription::pChooseIdentifyingKey() const {
    const auto pFirst = [](ItemList list, auto test) {
        const auto found =
            std::find_if(list.begin(), list.end(), [&](const auto& item) { return test(*item); });
        return found == list.end() ? nullptr : found->Get();
    };
    if (m_items.empty())
        return nullptr;
    if (auto* key = pFirst(m_keys, [](const auto& item) { return item.bIsPrimaryKey(); }))
        return key;
    if (auto* key = pFirst(m_keys, bIdentifiesRecord))
        return key;
    if (auto* key = pFirst(m_keys, [](const auto& item) { return item.bIsUniqueKey(); }))
        return key;
    if (!m_keys.empty())
        return m_keys.front().Get();
    if (auto* plain = pFirst(m_items, [](const auto& item) { return !item.bIsMemo(); }))
        return plain;
    return m_items.front().Get();
}

CItemDescription* CTableDescription::pFindItemByNameMode(TextView name, NameMatch match) const {
    // The lowest bit of the match mode asks for trimming, which is applied to both names, so "Name
    // " then finds "NAME". Leading blanks still count, and the first match wins.
    const bool trim = (static_cast<int32_t>(match) & 1) != 0;
    const TextView wanted = trim ? WithoutTrailingBlanks(name) : name;
    for (const Ref<CItemDescription>& item : m_items) {
        const TextView own = item->pszGetName();
        if (bEqualNoCase(wanted, trim ? WithoutTrailingBlanks(own) : own))
            return item.Get();
    }
    return nullptr;
}

CItemDescription* CTableDescription::pFindItemOrReport(TextView name, CErrorContext* errors) const {
    CItemDescription* item = pFindItemByNameMode(name);
    if (!item)
        bReport({errors, m_connection.Get()}, ErrorId::UnknownItem, Here{2}, m_tableName, name);
    return item;
}

// Stops at the first missing item, so one call reports at most one. A table without items passes.
bool CTableDescription::bCheckItemsPresent(const ITableDescription& other, CErrorContext* errors) const {
    for (int32_t i = 0; i < other.nGetItemCount(); ++i) {
        const Ref<IItemDescription> item = ItemAt(other, i);
        if (!item->bIsCompositeKey() &&
            !pFindItemByNameMode(item->pszGetName(), NameMatch::IgnoreTrailingBlanks)) {
            return bReport({errors, m_connection.Get()}, ErrorId::ItemMissingInTable, Here{1}, m_fileName,
                           item->pszGetName());
        }
    }
    return true;
}

Ref<CTableDescription> CTableDescription::pClone(CloneOptions options, CErrorContext* errors) const {
    Ref<CTableDescription> copy = m_connection->pNewTableDescription();
    copy->m_fileName = m_fileName;
    copy->m_tableName = m_tableName;
    copy->m_tableType = m_tableType;
    // Set before the items are added, because GiveUniqueName numbers a nameless item from it.
    copy->m_valueCount = m_valueCount;
    for (const Ref<CItemDescription>& item : m_items) {
        const Ref<CItemDescription> itemCopy = item->pClone(*copy, options, errors);
        // One item that cannot be copied fails the whole clone, and the partial copy is released
        // on return.
        if (!itemCopy)
            return nullptr;
        copy->AddItem(*itemCopy);
    }
    // The key is looked up by name so that the copy points to its own item and not to one of this
    // table. Asking for it makes this table choose its key if it has not yet done so.
    if (const CItemDescription* key = pIdentifyingKey())
        copy->SetIdentifyingKey(copy->pFindItemOrReport(key->pszGetName(), errors));
    copy->ComputeOffsets();
    return copy;
}

// The host is built with another compiler, so no exception may reach it. The handler here, as in
// the methods below, answers with what FailAtEdge returns.
const char16_t* CTableDescription::pszGetDatabaseName() const try {
    return m_connection->GetDescription().pszGetDatabaseName();
} catch (...) {
    return FailAtEdge(nullptr);
}

IItemDescription* CTableDescription::pGetItem(int32_t index) const try {
    return pGiveToHost(m_items, index);
} catch (...) {
    return FailAtEdge(nullptr);
}

IItemDescription* CTableDescription::pGetKey(int32_t index) const try {
    return pGiveToHost(m_keys, index);
} catch (...) {
    return FailAtEdge(nullptr);
}

IItemDescription* CTableDescription::pGetMemoItem(int32_t index) const try {
    return pGiveToHost(m_memos, index);
} catch (...) {
    return FailAtEdge(nullptr);
}

IItemDescription* CTableDescription::pFindItemByName(const char16_t* name) const try {
    return pFindItem(name, NameMatch::Whole);
} catch (...) {
    return FailAtEdge(nullptr);
}

IItemDescription* CTableDescription::pFindItem(const char16_t* name, NameMatch match) const try {
    return pGiveToHost(pFindItemByNameMode(name, match));
} catch (...) {
    return FailAtEdge(nullptr);
}

IItemDescription* CTableDescription::pGetIdentifyingKey() const try {
    // Although const, the call may fill m_identifyingKey the first time, and that write happens
    // under the lock.
    const ModuleLock lock;
    return pGiveToHost(pIdentifyingKey());
} catch (...) {
    return FailAtEdge(nullptr);
}

Flag CTableDescription::bHasItemsOf(const ITableDescription* other, IErrorContext* errors) const try {
    const ModuleLock lock;
    // The other description is dereferenced at once, so it must not be null.
    return bCheckItemsPresent(*other, pOwnContext(errors));
} catch (...) {
    return FailAtEdge(nullptr);
}

void CTableDescription::FormatNumberedName(TextHolder* name, const char16_t* base, int32_t number) try {
    const ModuleLock lock;
    // The member keeps the text alive after the return. It lasts until the next call replaces it
    // or the description goes, so the host has to use it before then.
    m_numberedName = NumberedName(base, number);
    name->text = m_numberedName.pszGetText();
} catch (...) {
    FailAtEdge(nullptr);
}

// Both need a driver's factory, and the host may have kept this description past the last driver.

ITableDescription* CTableDescription::pCloneTable(uint32_t options, IErrorContext* errors) const try {
    const ModuleLock lock;
    if (!gpDriverPort)
        return nullptr;
    // The two kinds of Ref keep separate counts. Converting first gives the host a count of its
    // own, which Detach leaves in place, while the module's count ends with the temporary from
    // pClone.
    return Ref<ITableDescription>(pClone(CloneOptions::FromBits(options), pOwnContext(errors))).Detach();
} catch (...) {
    return FailAtEdge(nullptr);
}

// Loads into a spare description, because the records of open files are laid out by this one.
Flag CTableDescription::bCheckInDatabase(Flag existenceOnly, IErrorContext* errors) const try {
    const ModuleLock lock;
    const LoadDepth depth = existenceOnly ? LoadDepth::ExistenceOnly : LoadDepth::Structure;
    // Without a driver the test stops here and answers no, before the connection is asked for
    // anything. The spare description is a temporary that lasts until the load has finished.
    return gpDriverPort &&
           m_connection->pNewTableDescription()->bLoadByName(m_tableName, depth, pOwnContext(errors));
} catch (...) {
    return FailAtEdge(nullptr);
}

}  // namespace ov
