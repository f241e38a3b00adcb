#pragma once

#include <atomic>
#include <cstdint>

namespace ov::testbed {

// The head of an object of the host's. It counts from 0, so make it with MakeRef.
template <class Interface>
class Counted : public Interface {
public:
    explicit Counted(int32_t kind = 0) : m_kind(kind) {}
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

    int32_t nGetInterfaceKind() final { return m_kind; }
    int32_t nGetInterfaceRevision() final { return 1; }
    void AddRef() final { ++m_references; }
    int32_t Release() final {
        const int32_t left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

    int32_t nReferences() const { return m_references; }

protected:
    virtual ~Counted() = default;

private:
    const int32_t m_kind;
    std::atomic<int32_t> m_references = 0;
};

}  // namespace ov::testbed
