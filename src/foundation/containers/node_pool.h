#pragma once

#include <cstddef>
#include <list>
#include <memory>

namespace ov {

// Carves pages of about 4 KB into nodes of one size. A freed node is the next one handed out, which
// keeps the nodes of a tree close together. Nodes are aligned like pointers.
class CNodePool {
public:
    explicit CNodePool(size_t nodeSize);
    CNodePool(const CNodePool&) = delete;
    CNodePool& operator=(const CNodePool&) = delete;

    char* pAlloc();
    void Free(char* node);
    size_t nGetPageCount() const { return m_open.size() + m_full.size(); }

private:
    // Stands before every node: the page of a node in use, or else the next free slot of the page.
    using Link = void*;

    struct Page {
        std::unique_ptr<Link[]> slots;
        Link* firstFree = nullptr;
        size_t used = 0;
        std::list<Page>::iterator self;
    };

    void AddPage();

    const size_t m_linksPerSlot;
    const size_t m_nodesPerPage;
    std::list<Page> m_open;  // pages with a free node; the first serves allocations
    std::list<Page> m_full;
};

}  // namespace ov
