#include "engine/core/part_pool.h"

#include <algorithm>
#include <map>
#include <new>

namespace iw {

namespace {
std::size_t roundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }
}  // namespace

PartPool::PartPool(std::size_t objectSize)
    : slotSize(kPrefix + roundUp(std::max<std::size_t>(objectSize, 1), alignof(std::max_align_t))),
      perBlock(std::max<std::size_t>(8, kBlockBytes / slotSize)),
      usedInLast(perBlock) {}

void* PartPool::take() {
    std::lock_guard<std::mutex> hold(lock);
    std::byte* slot;
    if (!freed.empty()) {
        slot = static_cast<std::byte*>(freed.take()) - kPrefix;
    } else {
        if (usedInLast == perBlock) {
            blocks.push_back(std::make_unique<std::byte[]>(perBlock * slotSize));
            usedInLast = 0;
        }
        slot = blocks.back().get() + usedInLast++ * slotSize;
        *reinterpret_cast<PartPool**>(slot) = this;
    }
    return slot + kPrefix;
}

void PartPool::give(void* p) noexcept {
    std::lock_guard<std::mutex> hold(lock);
    try {
        freed.put(p);
    } catch (...) {
        // Out of memory to remember it: the slot is lost, nothing else is.
    }
}

void PartPool::giveBack(void* p) noexcept {
    if (!p) return;
    PartPool* owner = *reinterpret_cast<PartPool**>(static_cast<std::byte*>(p) - kPrefix);
    owner->give(p);
}

PartPool& PartPool::ofSize(std::size_t size) {
    static std::mutex registry;
    static auto* pools = new std::map<std::size_t, PartPool*>();
    std::lock_guard<std::mutex> hold(registry);
    PartPool*& pool = (*pools)[size];
    if (!pool) pool = new PartPool(size);
    return *pool;
}

}  // namespace iw
