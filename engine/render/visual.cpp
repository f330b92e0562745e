/*
 * Stamps one shared end time on the visuals from the root down, skipping tagged children with
 * their subtrees; the root's own tag is not checked.
 */
#include "engine/render/visual.h"

#include "engine/core/world.h"

namespace iw {

namespace {

void flashTree(Entity& e, double until) {
    for (const auto& part : e.components())
        if (auto* v = dynamic_cast<Visual*>(part.get())) v->flashUntil = until;
    for (Entity* kid : e.children())
        if (kid->compareTag("Untagged")) flashTree(*kid, until);
}

}  // namespace

void flashWhite(Entity& root, float seconds) {
    flashTree(root, root.world().time() + double(seconds));
}

}  // namespace iw
