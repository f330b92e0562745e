/*
 * Hands out transforms from aligned blocks, taking freed slots before unused ones, and finds a
 * transform's parent entry from its address alone.
 */
#include "engine/core/transform_pool.h"

namespace iw {

TransformPool::TransformPool() = default;
TransformPool::~TransformPool() = default;

const Transform*& TransformPool::parentOf(const Transform& t) {
    const auto at = reinterpret_cast<std::uintptr_t>(&t);
    // Clearing the low 16 bits gives the block's start; a transform 96 bytes in is slot 3 and owns
    // parents[3].
    auto* block = reinterpret_cast<Block*>(at & ~std::uintptr_t(kBlockBytes - 1));
    return block->parents[&t - block->slots];
}

Transform& TransformPool::acquire() {
    if (!freed.empty()) {
        Transform& t = *freed.take();
        // A reused slot still holds its last pose and parent.
        t.localPos = glm::vec3(0.0f);
        t.localRot = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        t.changes = 0;
        t.setParentPose(nullptr);
        return t;
    }
    if (usedInLast == kBlock) {
        blocks.push_back(std::make_unique<Block>());
        usedInLast = 0;
    }
    return blocks.back()->slots[usedInLast++];
}

void TransformPool::release(Transform& t) {
    freed.put(&t);
}

}  // namespace iw
