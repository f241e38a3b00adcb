// The owner of one reference on a counted object.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace ov {

// Inside the module objects count through Retain and nRelease. Seen through a host-facing or COM
// interface they count through AddRef and Release. T must be complete where a Ref is copied or destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(T* object) : m_object(object) { Acquire(); }
    Ref(const Ref& other) : Ref(other.m_object) {}
    Ref(Ref&& other) noexcept : m_object(other.Detach()) {}

    // Base and derived class may use different counts, so a conversion takes a reference of its own.
    template <class Derived>
    requires std::is_convertible_v<Derived*, T*> Ref(const Ref<Derived>& other) : Ref(other.Get()) {}

    ~Ref() { Reset(); }

    Ref& operator=(Ref other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }

    // Takes over a reference that the caller already holds.
    static Ref Adopt(T* object) {
        Ref adopted;
        adopted.m_object = object;
        return adopted;
    }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    // Hands the reference to the caller.
    [[nodiscard]] T* Detach() { return std::exchange(m_object, nullptr); }

    void Reset() {
        if (T* object = Detach()) {
            if constexpr (requires { object->Retain(); })
                object->nRelease();
            else
                object->Release();
        }
    }

    // The place for an out parameter that arrives counted.
    T** Out() {
        Reset();
        return &m_object;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.m_object == b.m_object; }
    friend bool operator==(const Ref& a, const T* b) { return a.m_object == b; }

private:
    void Acquire() {
        if (!m_object)
            return;
        if constexpr (requires { m_object->Retain(); })
            m_object->Retain();
        else
            m_object->AddRef();
    }

    T* m_object = nullptr;
};

// For classes whose count starts at 0.
template <class T, class... Args>
Ref<T> MakeRef(Args&&... args) {
    return Ref<T>(new T(std::forward<Args>(args)...));
}

}  // namespace ov
