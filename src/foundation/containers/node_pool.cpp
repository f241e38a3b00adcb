/*
 * Hands out nodes of one size from pages that each chain their own free slots. Allocation takes
 * from the first page of m_open and moves it to m_full with its last slot; Free finds the page
 * through the link before the node and moves a full page back. Splicing leaves a page at its
 * address, which those links and the self iterators depend on.
 */
#include "foundation/containers/node_pool.h"

#include <algorithm>

namespace ov {
namespace {

constexpr size_t kPageBytes = 4096;

}  // namespace

// The node size is rounded up to whole links, plus one for the link in front: with 8-byte
// pointers, 20 bytes take 4 links, so a page has 128 nodes.
CNodePool::CNodePool(size_t nodeSize)
    : m_linksPerSlot(1 + (nodeSize + sizeof(Link) - 1) / sizeof(Link)),
      m_nodesPerPage(std::max<size_t>(2, kPageBytes / (m_linksPerSlot * sizeof(Link)))) {}

void CNodePool::AddPage() {
    auto slots = std::make_unique_for_overwrite<Link[]>(m_nodesPerPage * m_linksPerSlot);
    Page& page = m_open.emplace_front();
    page.self = m_open.begin();
    page.slots = std::move(slots);
    for (size_t i = m_nodesPerPage; i-- > 0;) {
        Link* slot = &page.slots[i * m_linksPerSlot];
        *slot = page.firstFree;
        page.firstFree = slot;
    }
}

char* CNodePool::pAlloc() {
    if (m_open.empty())
        AddPage();
    Page& page = m_open.front();
    Link* slot = page.firstFree;
    page.firstFree = static_cast<Link*>(*slot);
    *slot = &page;
    if (++page.used == m_nodesPerPage)
        m_full.splice(m_full.begin(), m_open, page.self);
    return reinterpret_cast<char*>(slot + 1);
}

void CNodePool::Free(char* node) {
    Link* slot = reinterpret_cast<Link*>(node) - 1;
    Page& page = *static_cast<Page*>(*slot);
    *slot = page.firstFree;
    page.firstFree = slot;
    if (page.used-- == m_nodesPerPage)
        m_open.splice(m_open.begin(), m_full, page.self);
    // The last open page stays, or a tree on the edge of a page would allocate at every insert.
    if (page.used == 0 && m_open.size() > 1)
        m_open.erase(page.self);
}

}  // namespace ov
