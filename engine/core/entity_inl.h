#pragma once
// Template members of Entity; included at the end of entity.h.

#include <cstddef>
#include <new>
#include <type_traits>
#include <typeinfo>

#include "engine/core/component.h"

namespace iw {

template <class T, class... Args>
T& Entity::add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    static_assert(alignof(T) <= alignof(std::max_align_t));
    // From the type's own pool, so a tick over the components of one type walks one dense run.
    void* memory = PartPool::of<T>().take();
    T* part;
    try {
        part = ::new (memory) T(std::forward<Args>(args)...);
    } catch (...) {
        PartPool::giveBack(memory);
        throw;
    }
    return static_cast<T&>(attach(std::unique_ptr<Component>(part)));
}

// A part is a T when its type is exactly T (for a final T, the only way) or derives from it. The exact
// test is one comparison, much cheaper than a cast that walks the class tree; lookups run every tick.
template <class T>
T* Entity::asPart(Component* part) {
    if constexpr (std::is_final_v<T>) {
        return typeid(*part) == typeid(T) ? static_cast<T*>(part) : nullptr;
    } else {
        if (&typeid(*part) == &typeid(T)) return static_cast<T*>(part);
        return dynamic_cast<T*>(part);
    }
}

template <class T>
T* Entity::get() const {
    for (const auto& part : parts)
        if (T* found = asPart<T>(part.get())) return found;
    return nullptr;
}

template <class T>
T* Entity::getInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInTree) return nullptr;
    if (T* found = get<T>()) return found;
    for (Entity* kid : kids)
        if (T* found = kid->getInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> Entity::getAllInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInTree) return out;
    for (const auto& part : parts)
        if (T* found = asPart<T>(part.get())) out.push_back(found);
    for (Entity* kid : kids) {
        auto more = kid->getAllInChildren<T>(includeInactive);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

}  // namespace iw
