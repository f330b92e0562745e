#pragma once
// Every entity's transform, in blocks of fixed size. The frame reads and writes poses far more than
// anything else of an entity; kept together they fill a few dense blocks instead of one line in
// each scattered entity. A transform never moves while its entity lives.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/reuse_queue.h"
#include "engine/core/transform.h"

namespace iw {

class TransformPool {
public:
    TransformPool();
    ~TransformPool();
    TransformPool(const TransformPool&) = delete;
    TransformPool& operator=(const TransformPool&) = delete;

    // A fresh transform: at the origin, unturned, no parent.
    Transform& acquire();
    void release(Transform& t);
    // Free transforms go out in address order from now on (see ReuseQueue::sortWaiting).
    void sortFreed() { freed.sortWaiting(); }

    // The parent of a transform of any pool, which keeps it beside the transform's block: found from
    // the transform's address, as blocks are aligned to their size.
    static const Transform*& parentOf(const Transform& t);

private:
    static constexpr std::size_t kBlockBytes = 64 * 1024;
    // As many transforms and their parents as fill a block.
    static constexpr std::size_t kBlock = kBlockBytes / (sizeof(Transform) + sizeof(const Transform*));
    struct alignas(kBlockBytes) Block {
        Transform slots[kBlock];
        const Transform* parents[kBlock] = {};
    };
    static_assert(sizeof(Block) == kBlockBytes);

    std::vector<std::unique_ptr<Block>> blocks;
    std::size_t usedInLast = kBlock;
    ReuseQueue<Transform*> freed;
};

}  // namespace iw
