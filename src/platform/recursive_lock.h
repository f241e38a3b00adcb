#pragma once

#include <memory>

namespace ov::platform {

// A lock that the thread holding it may enter again.
class RecursiveLock {
public:
    RecursiveLock();
    ~RecursiveLock();

    void Enter();
    void Leave();

private:
    struct Native;
    std::unique_ptr<Native> m_native;
};

}  // namespace ov::platform
