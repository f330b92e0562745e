#include "engine/core/transform_pool.h"

#include <algorithm>
#include <functional>

namespace iw {

struct TransformPool::Block {
    Transform slots[kBlock];
};

TransformPool::TransformPool() = default;
TransformPool::~TransformPool() = default;

Transform& TransformPool::acquire() {
    if (!freed.empty()) {
        // Entities are freed in batches; reusing the lowest slots first keeps the live ones packed.
        if (!freedSorted) {
            std::sort(freed.begin(), freed.end(), std::greater<>());
            freedSorted = true;
        }
        Transform& t = *freed.back();
        freed.pop_back();
        t.localPos = glm::vec3(0.0f);
        t.localRot = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        t.changes = 0;
        t.parentPose = nullptr;
        return t;
    }
    if (usedInLast == kBlock) {
        blocks.push_back(std::make_unique<Block>());
        usedInLast = 0;
    }
    return blocks.back()->slots[usedInLast++];
}

void TransformPool::release(Transform& t) {
    freed.push_back(&t);
    freedSorted = false;
}

}  // namespace iw
