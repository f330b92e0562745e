#pragma once
// Fixed-size slots for the objects every frame walks (entities, and components per type), carved
// from large blocks. Objects made one after another sit one after another, and slots freed in a
// batch are handed out again in the order they were freed, so a walk in creation order goes forward
// through memory instead of hopping about the heap. Pools live for the whole process: an object may
// be freed after any scene or world that made it.

#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/reuse_queue.h"

namespace iw {

class PartPool {
public:
    explicit PartPool(std::size_t objectSize);
    PartPool(const PartPool&) = delete;
    PartPool& operator=(const PartPool&) = delete;

    void* take();
    // Returns memory from any pool's take() to the pool that gave it.
    static void giveBack(void* p) noexcept;

    // The pool of objects of one type (never destroyed).
    template <class T>
    static PartPool& of() {
        static PartPool* pool = new PartPool(sizeof(T));
        return *pool;
    }
    // The pool for objects of a size, for objects made without their type at hand.
    static PartPool& ofSize(std::size_t size);
    // Every pool hands out its free slots in address order from now on (see ReuseQueue::sortWaiting);
    // for after a whole scene was freed.
    static void sortFreed();

private:
    // Slots are carved from blocks aligned to their size, each starting with a header naming its pool,
    // so a slot goes back without knowing its type and carries no bytes of its own for it: an object
    // of a cache line's size fills exactly one line.
    static constexpr std::size_t kBlockBytes = 64 * 1024;
    static constexpr std::size_t kHeaderBytes = 64;
    struct BlockHeader {
        PartPool* pool;   // null: a lone object too big for a block's slots
    };
    static std::byte* newBlock(std::size_t bytes);

    void give(void* p) noexcept;

    std::mutex lock;
    std::size_t slotSize;
    std::size_t perBlock;
    std::byte* lastBlock = nullptr;
    std::size_t usedInLast;
    ReuseQueue<void*> freed;
};

// An allocator over the pools: up to N elements come from one slot of a pool of their own. It serves
// the shared blocks every entity keeps for its handles (a handle's test reads them, so they sit densely
// instead of among other allocations) and an entity's list of parts, so making and removing an entity
// touches no general heap.
template <class T, std::size_t N = 1>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U, N>&) {}
    template <class U>
    struct rebind {
        using other = PoolAllocator<U, N>;
    };
    T* allocate(std::size_t n) {
        if (n > N) return std::allocator<T>().allocate(n);
        return static_cast<T*>(PartPool::of<std::array<T, N>>().take());
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n > N) return std::allocator<T>().deallocate(p, n);
        PartPool::giveBack(p);
    }
    template <class U>
    friend bool operator==(const PoolAllocator&, const PoolAllocator<U, N>&) {
        return true;
    }
};

}  // namespace iw
