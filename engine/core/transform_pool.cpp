#include "engine/core/transform_pool.h"


namespace iw {

struct TransformPool::Block {
    Transform slots[kBlock];
};

TransformPool::TransformPool() = default;
TransformPool::~TransformPool() = default;

Transform& TransformPool::acquire() {
    if (next < freed.size()) {
        // Entities are freed in batches, oldest first; handing their slots out in that order keeps
        // transforms made one after another next to each other.
        Transform& t = *freed[next++];
        if (next == freed.size()) {
            freed.clear();
            next = 0;
        } else if (next > 1024 && next * 2 > freed.size()) {
            freed.erase(freed.begin(), freed.begin() + std::ptrdiff_t(next));
            next = 0;
        }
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
}

}  // namespace iw
