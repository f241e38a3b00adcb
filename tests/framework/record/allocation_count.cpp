/*
 * Counts allocations by replacing the global operator new; the throwing form calls the nothrow
 * one, so a request is counted once.
 */
#include "allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> allocations;

}  // namespace

size_t ov::test::nAllocationCount() {
    return allocations;
}

void* operator new(size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    // malloc(0) may return null, which the throwing form would take for exhausted memory.
    return std::malloc(size == 0 ? 1 : size);
}

void* operator new(size_t size) {
    if (void* block = operator new(size, std::nothrow))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, size_t) noexcept {
    std::free(block);
}
