#include "engine/core/part_pool.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <new>

namespace iw {

namespace {
std::size_t roundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }
// Every pool made, for sortFreed; pools live as long as the process.
std::mutex& poolsLock() {
    static std::mutex lock;
    return lock;
}
std::vector<PartPool*>& allPools() {
    static auto* pools = new std::vector<PartPool*>();
    return *pools;
}
}  // namespace

PartPool::PartPool(std::size_t objectSize)
    : slotSize(roundUp(std::max<std::size_t>(objectSize, 1), alignof(std::max_align_t))),
      perBlock((kBlockBytes - kHeaderBytes) / slotSize),
      usedInLast(perBlock) {
    std::lock_guard<std::mutex> hold(poolsLock());
    allPools().push_back(this);
}

void PartPool::sortFreed() {
    std::lock_guard<std::mutex> hold(poolsLock());
    for (PartPool* pool : allPools()) {
        std::lock_guard<std::mutex> holdPool(pool->lock);
        pool->freed.sortWaiting();
    }
}

// Blocks come from larger chunks, so their alignment wastes no memory; neither is ever returned.
std::byte* PartPool::newBlock(std::size_t bytes) {
    static std::mutex chunks;
    static auto* kept = new std::vector<std::byte*>();   // every chunk stays reachable
    static std::byte* chunk = nullptr;
    static std::size_t chunkLeft = 0;
    constexpr std::size_t kChunkBytes = 16 * kBlockBytes;
    std::lock_guard<std::mutex> hold(chunks);
    if (bytes > kBlockBytes) {   // a lone big object: a run of blocks of its own
        void* big = std::aligned_alloc(kBlockBytes, roundUp(bytes, kBlockBytes));
        if (!big) throw std::bad_alloc();
        return static_cast<std::byte*>(big);
    }
    if (chunkLeft == 0) {
        chunk = static_cast<std::byte*>(std::aligned_alloc(kBlockBytes, kChunkBytes));
        if (!chunk) throw std::bad_alloc();
        kept->push_back(chunk);
        chunkLeft = kChunkBytes / kBlockBytes;
    }
    std::byte* block = chunk;
    chunk += kBlockBytes;
    --chunkLeft;
    return block;
}

void* PartPool::take() {
    if (perBlock == 0) {
        std::byte* big = newBlock(kHeaderBytes + slotSize);
        reinterpret_cast<BlockHeader*>(big)->pool = nullptr;
        return big + kHeaderBytes;
    }
    std::lock_guard<std::mutex> hold(lock);
    if (!freed.empty()) return freed.take();
    if (usedInLast == perBlock) {
        lastBlock = newBlock(kBlockBytes);
        reinterpret_cast<BlockHeader*>(lastBlock)->pool = this;
        usedInLast = 0;
    }
    return lastBlock + kHeaderBytes + usedInLast++ * slotSize;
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
    // Every slot lies in the first block of its allocation, past the header.
    auto* block = reinterpret_cast<std::byte*>(reinterpret_cast<std::uintptr_t>(p) & ~(kBlockBytes - 1));
    PartPool* owner = reinterpret_cast<BlockHeader*>(block)->pool;
    if (!owner) return std::free(block);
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
