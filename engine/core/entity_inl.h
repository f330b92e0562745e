#pragma once
// Template members of Entity; included at the end of entity.h.

#include "engine/core/component.h"

namespace iw {

template <class T, class... Args>
T& Entity::add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T&>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* Entity::get() const {
    for (const auto& part : parts)
        if (auto* found = dynamic_cast<T*>(part.get())) return found;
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
        if (auto* found = dynamic_cast<T*>(part.get())) out.push_back(found);
    for (Entity* kid : kids) {
        auto more = kid->getAllInChildren<T>(includeInactive);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

}  // namespace iw
