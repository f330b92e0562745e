/*
 * Changes an entity's tag, active flag, parent or parts, and then tells the world. The entity
 * already holds its new state at that point, so the old tag or old active state is passed along
 * for comparison. Requests that would change nothing return before the world hears of them.
 */
#include "engine/core/entity.h"

#include <algorithm>

#include "engine/core/world.h"

namespace iw {

Entity::Entity(World& world, std::string name, unsigned long long serial)
    : transform(world.transforms.acquire()), owner(&world), entityName(std::move(name)), order(serial) {}

Entity::~Entity() {
    // Components first: nothing of them may outlive the transform they point at.
    parts.clear();
    owner->transforms.release(transform);
}

void Entity::setTag(std::string tag) {
    if (tag == entityTag) return;
    std::string old = std::move(entityTag);
    entityTag = std::move(tag);
    owner->tagChanged(*this, old);
}

void Entity::setActive(bool on) {
    if (on == active || removed()) return;
    const bool was = activeInTree;
    active = on;
    owner->hierarchyChanged(*this, was);
}

void Entity::setParent(Entity* parent, bool keepWorldPose) {
    // Refusing itself and its own descendants keeps the tree free of cycles, which the upward walk
    // in isDescendantOf() needs in order to end.
    if (parent == parentEntity || parent == this || (parent && parent->isDescendantOf(*this))) return;
    // Read before the parent changes, while the pose still reflects the old one.
    const glm::vec3 p = transform.position();
    const glm::quat q = transform.rotation();
    if (parentEntity) std::erase(parentEntity->kids, this);
    parentEntity = parent;
    transform.setParentPose(parent ? &parent->transform : nullptr);
    if (parent) parent->kids.push_back(this);
    if (keepWorldPose) transform.setPositionAndRotation(p, q);
    // Still the state under the old parent, as nothing above recomputes it.
    const bool was = activeInTree;
    owner->hierarchyChanged(*this, was);
}

Entity* Entity::child(int index) const {
    if (index < 0 || index >= int(kids.size())) throw MissingReference("child " + std::to_string(index) + " of " + entityName);
    return kids[std::size_t(index)];
}

Entity* Entity::findChild(std::string_view name) const {
    for (Entity* kid : kids)
        if (kid->entityName == name) return kid;
    return nullptr;
}

bool Entity::isDescendantOf(const Entity& other) const {
    for (const Entity* e = parentEntity; e; e = e->parentEntity)
        if (e == &other) return true;
    return false;
}

Component& Entity::attach(std::unique_ptr<Component> part) {
    Component& c = *part;
    // These pointers must be set before the world is told, because entity(), world() and
    // transform() dereference them unchecked.
    c.owner = this;
    c.home = owner;
    c.pose = &transform;
    if (parts.capacity() == 0) parts.reserve(4);   // one allocation for most entities' parts
    parts.push_back(std::move(part));
    owner->attached(c);
    return c;
}

void Entity::refreshActiveInTree() {
    // Looks one level up only, so a parent has to be refreshed before its children.
    activeInTree = active && (!parentEntity || parentEntity->activeInTree);
}

}  // namespace iw
