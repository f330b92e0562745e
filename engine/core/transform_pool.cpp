#include "engine/core/transform_pool.h"

namespace iw {

struct TransformPool::Block {
    Transform slots[kBlock];
};

TransformPool::TransformPool() = default;
TransformPool::~TransformPool() = default;

Transform& TransformPool::acquire() {
    if (!freed.empty()) {
        Transform& t = *freed.take();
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
    freed.put(&t);
}

}  // namespace iw
