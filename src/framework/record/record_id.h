#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/ref_object.h"
#include "foundation/text/wide_string.h"
#include "ov/ref.h"
#include "ov/text_view.h"

namespace ov {

class CErrorContext;
class CItemValueBuffer;
class CRecord;

enum class RecordIdKind { None = 0, Bytes = 1, Value = 3 };

// The sum of the little-endian 32-bit words of the data, plus each byte that is left over.
uint32_t nHashBytes(ByteView data);

// Identifies a row whichever cursor read it. A record cache keeps IDs as serialised blocks, which
// need no alignment and always begin with the ID's hash.
class CRecordId : public CRefObject {
public:
    using CompareBlocks = int (*)(const char* left, const char* right);

    // Asked at each copy of a record, so it is kept rather than answered by a call.
    RecordIdKind nGetKind() const { return m_kind; }
    // An ID of the same kind for a record that is a copy of this ID's record. Null on failure.
    virtual Ref<CRecordId> pCloneFor(const CRecord& record, CErrorContext* errors) const = 0;
    virtual bool bEquals(const CRecordId& other) const = 0;
    // Follows its own record, which has just become a copy of the record of `other`.
    virtual bool bAssign(const CRecord& record, const CRecordId& other, CErrorContext* errors) = 0;
    virtual uint32_t nHash() const = 0;
    virtual CWideString Describe(TextView prefix, bool detailed) const = 0;

    virtual size_t nGetSerializedSize() const = 0;
    virtual void Serialize(char* block) const = 0;
    virtual void Deserialize(const char* block) = 0;
    virtual CompareBlocks pGetBlockComparer() const = 0;
    // The one value that identifies the row, for an ID of that kind; null for the others.
    virtual CItemValueBuffer* pGetValue() const { return nullptr; }
    static uint32_t nHashOfBlock(const char* block);

protected:
    explicit CRecordId(RecordIdKind kind) : m_kind(kind) {}

private:
    RecordIdKind m_kind;
};

// Identifies a row by every byte of its image, so a row whose values change has a new ID. It owns
// nothing: neither it nor a block made from it may outlive those bytes. The ID of a record views that
// record's own image, whose block never moves, so a copy into the image in place leaves the ID right.
class CRecordIdBytes final : public CRecordId {
public:
    explicit CRecordIdBytes(const CRecord& record);
    explicit CRecordIdBytes(ByteView image) : CRecordId(RecordIdKind::Bytes), m_image(image) {}

    Ref<CRecordId> pCloneFor(const CRecord& record, CErrorContext* errors) const override;
    bool bEquals(const CRecordId& other) const override;
    bool bAssign(const CRecord& record, const CRecordId& other, CErrorContext* errors) override;
    uint32_t nHash() const override { return nHashBytes(m_image); }
    CWideString Describe(TextView prefix, bool detailed) const override;
    size_t nGetSerializedSize() const override;
    void Serialize(char* block) const override;
    void Deserialize(const char* block) override;
    CompareBlocks pGetBlockComparer() const override;

private:
    ByteView m_image;
};

// Identifies a row by one value, such as the row identifier of a database.
class CRecordIdValue final : public CRecordId {
public:
    explicit CRecordIdValue(Ref<CItemValueBuffer> value);
    ~CRecordIdValue() override;

    CItemValueBuffer* pGetValue() const override { return m_value.Get(); }

    Ref<CRecordId> pCloneFor(const CRecord& record, CErrorContext* errors) const override;
    bool bEquals(const CRecordId& other) const override;
    bool bAssign(const CRecord& record, const CRecordId& other, CErrorContext* errors) override;
    uint32_t nHash() const override { return nHashBytes(Data()); }
    CWideString Describe(TextView prefix, bool detailed) const override;
    size_t nGetSerializedSize() const override;
    void Serialize(char* block) const override;
    void Deserialize(const char* block) override;
    CompareBlocks pGetBlockComparer() const override;

private:
    ByteView Data() const;

    Ref<CItemValueBuffer> m_value;
};

}  // namespace ov
