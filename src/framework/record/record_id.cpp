/*
 * Gives rows two kinds of identity, the bytes of the whole image or one value, and turns both into
 * blocks for the record cache. A block has hash and length at its head, so a bucket can be picked
 * without knowing the kind. The comparer works on two blocks directly, with no ID built for them,
 * and Deserialize brings a block back into an ID of the same kind.
 */
#include "framework/record/record_id.h"

#include <algorithm>
#include <cstring>

#include "foundation/text/format.h"
#include "foundation/text/ref_string.h"
#include "framework/record/item_value_buffer.h"
#include "framework/record/record.h"

namespace ov {
namespace {

// Every block begins so. That of a value ID goes on with the data.
struct BlockHead {
    uint32_t hash;
    // Counts the bytes of the image or value, not of the block: a value of 10 bytes makes a block
    // of 18.
    uint32_t length;
};

struct BytesBlock {
    BlockHead head;
    const char* image;
};

template <class T>
T Load(const char* bytes) {
    // A copy rather than a cast, as the bytes may lie at any address; T must be trivially
    // copyable.
    T loaded;
    std::memcpy(&loaded, bytes, sizeof loaded);
    return loaded;
}

ByteView ImageOfBlock(const char* block) {
    const auto loaded = Load<BytesBlock>(block);
    return {loaded.image, loaded.head.length};
}

ByteView ValueOfBlock(const char* block) {
    return {block + sizeof(BlockHead), Load<BlockHead>(block).length};
}

ByteView ImageOf(const CRecord& record) {
    return record.pGetImage() ? record.pGetImage()->Bytes() : ByteView();
}

}  // namespace

// The bytes 01 00 00 00 02 give 1 + 2 = 3, and empty data gives 0. The sum wraps at 32 bits and
// ignores the order of the words, so equal hashes do not mean equal data.
uint32_t nHashBytes(ByteView data) {
    uint32_t hash = 0;
    for (; data.size() >= sizeof hash; data.remove_prefix(sizeof hash))
        hash += Load<uint32_t>(data.data());
    // Added as unsigned, so that a left-over 0xFF counts as 255 even where char is signed.
    for (const char byte : data)
        hash += static_cast<uint8_t>(byte);
    return hash;
}

uint32_t CRecordId::nHashOfBlock(const char* block) {
    return Load<BlockHead>(block).hash;
}

CRecordIdBytes::CRecordIdBytes(const CRecord& record)
    : CRecordId(RecordIdKind::Bytes), m_image(ImageOf(record)) {}

// Views the image of the new record, not the one this ID views, so that record must have its image
// first.
Ref<CRecordId> CRecordIdBytes::pCloneFor(const CRecord& record, CErrorContext*) const {
    return MakeRef<CRecordIdBytes>(record);
}

bool CRecordIdBytes::bEquals(const CRecordId& other) const {
    // The kind is tested first, as the cast is valid only for an ID of the same class.
    return other.nGetKind() == nGetKind() && static_cast<const CRecordIdBytes&>(other).m_image == m_image;
}

bool CRecordIdBytes::bAssign(const CRecord& record, const CRecordId&, CErrorContext*) {
    m_image = ImageOf(record);
    return true;
}

CWideString CRecordIdBytes::Describe(TextView prefix, bool) const {
    return Format(u"%srecord values (%d bytes)", prefix, m_image.size());
}

size_t CRecordIdBytes::nGetSerializedSize() const {
    return sizeof(BytesBlock);
}

void CRecordIdBytes::Serialize(char* block) const {
    // Holds the address of the image, not its bytes, so these blocks have one size however long
    // the image is.
    const BytesBlock bytes{{nHash(), static_cast<uint32_t>(m_image.size())}, m_image.data()};
    std::memcpy(block, &bytes, sizeof bytes);
}

void CRecordIdBytes::Deserialize(const char* block) {
    // From here on the ID views the bytes that the block points at, and not those of the record
    // that holds the ID.
    m_image = ImageOfBlock(block);
}

CRecordId::CompareBlocks CRecordIdBytes::pGetBlockComparer() const {
    return
        [](const char* left, const char* right) { return ImageOfBlock(left).compare(ImageOfBlock(right)); };
}

CRecordIdValue::CRecordIdValue(Ref<CItemValueBuffer> value)
    : CRecordId(RecordIdKind::Value), m_value(std::move(value)) {}

CRecordIdValue::~CRecordIdValue() = default;

ByteView CRecordIdValue::Data() const {
    return m_value->GetBytes();
}

Ref<CRecordId> CRecordIdValue::pCloneFor(const CRecord&, CErrorContext* errors) const {
    // Each ID needs a buffer of its own: bAssign and Deserialize write into it in place, which
    // would change both IDs if they shared one.
    Ref<CItemValueBuffer> value = m_value->pClone(errors);
    if (!value)
        return nullptr;
    return MakeRef<CRecordIdValue>(std::move(value));
}

bool CRecordIdValue::bEquals(const CRecordId& other) const {
    return other.nGetKind() == nGetKind() &&
           bValueBuffersEqual(m_value.Get(), static_cast<const CRecordIdValue&>(other).m_value.Get());
}

bool CRecordIdValue::bAssign(const CRecord&, const CRecordId& other, CErrorContext* errors) {
    // Unlike the bytes kind, this takes its value from the other ID, and fails when the kinds
    // differ.
    return other.nGetKind() == nGetKind() &&
           m_value->bCopyFrom(static_cast<const CRecordIdValue&>(other).m_value.Get(), errors);
}

CWideString CRecordIdValue::Describe(TextView prefix, bool detailed) const {
    CRefString text;
    m_value->DescribeValue(text, prefix, detailed ? DumpDetail::Full : DumpDetail::Brief);
    return text.View();
}

size_t CRecordIdValue::nGetSerializedSize() const {
    return sizeof(BlockHead) + Data().size();
}

void CRecordIdValue::Serialize(char* block) const {
    const BlockHead head{nHash(), static_cast<uint32_t>(Data().size())};
    std::memcpy(block, &head, sizeof head);
    std::ranges::copy(Data(), block + sizeof head);
}

void CRecordIdValue::Deserialize(const char* block) {
    // The block does not record the type of the value, so the data goes into the buffer that the
    // ID already holds.
    m_value->bSetBytes(ValueOfBlock(block), nullptr);
}

CRecordId::CompareBlocks CRecordIdValue::pGetBlockComparer() const {
    return
        [](const char* left, const char* right) { return ValueOfBlock(left).compare(ValueOfBlock(right)); };
}

}  // namespace ov
