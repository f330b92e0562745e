#pragma once
// An entity of the scene: name, tag, active flag, ordered children, transform and components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/part_pool.h"
#include "engine/core/transform.h"

namespace iw {

class Component;
class World;

class Entity {
public:
    Entity(World& world, std::string name, unsigned long long serial);
    ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    // From a pool of their own, so entities made together sit together.
    static void* operator new(std::size_t size) {
        return size == sizeof(Entity) ? PartPool::of<Entity>().take() : PartPool::ofSize(size).take();
    }
    static void operator delete(void* p) noexcept { PartPool::giveBack(p); }

    World& world() const { return *owner; }
    const std::string& name() const { return entityName; }
    void setName(std::string name) { entityName = std::move(name); }
    const std::string& tag() const { return entityTag; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return entityTag == tag; }

    bool activeSelf() const { return active; }
    bool activeInHierarchy() const { return activeInTree; }
    void setActive(bool on);

    Entity* parent() const { return parentEntity; }
    // Keeps the world pose unless told otherwise.
    void setParent(Entity* parent, bool keepWorldPose = true);
    int childCount() const { return int(kids.size()); }
    Entity* child(int index) const;
    const std::vector<Entity*>& children() const { return kids; }
    Entity* findChild(std::string_view name) const;
    bool isDescendantOf(const Entity& other) const;

    // Held in the world's transform pool, so the frame's pose work stays in dense memory.
    Transform& transform;

    template <class T, class... Args>
    T& add(Args&&... args);
    // The first component of type T on this entity (disabled ones included), or nullptr.
    template <class T>
    T* get() const;
    // The first component of type T on this entity or below it (only active entities, unless asked).
    template <class T>
    T* getInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getAllInChildren(bool includeInactive = false) const;
    using PartList = std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>, 4>>;
    const PartList& components() const { return parts; }

    // Creation order; lookups and ticks follow it.
    unsigned long long serial() const { return order; }
    bool destroyPending() const { return markedForRemoval; }
    bool removed() const { return gone; }
    const std::shared_ptr<Lifetime>& lifetime() const { return life; }

private:
    friend class World;
    Component& attach(std::unique_ptr<Component> part);
    template <class T>
    static T* asPart(Component* part);
    void refreshActiveInTree();

    // What contact hooks read of the other entity (its tag, whether it is active, its components)
    // comes first, so a contact touches as few of its cache lines as it can.
    World* owner;
    std::string entityTag = "Untagged";
    bool active = true;
    bool activeInTree = true;
    bool markedForRemoval = false;
    bool pendingCreation = false;   // made inside a build whose creation pass has not run yet
    bool inRemovalBatch = false;    // listed for removal in the batch being removed
    bool gone = false;              // removed; the same as `life`, without a trip to its block
    Entity* parentEntity = nullptr;
    PartList parts;
    std::vector<Entity*> kids;
    std::string entityName;
    unsigned long long order;
    std::shared_ptr<Lifetime> life = std::allocate_shared<Lifetime>(PoolAllocator<Lifetime>());
};

}  // namespace iw

#include "engine/core/entity_inl.h"
