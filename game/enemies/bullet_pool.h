#pragma once
// The scene's pool of round bullets. It only grows: bullets are never destroyed, only deactivated
// and handed out again.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace iw {

class BulletPool final : public Component {
public:
    // The scene's pool: the one created last (missing once that pool is gone).
    static Handle<BulletPool> bulletPoolInstanse;

    TemplateRef pooledBullet;            // template of a round bullet (scene)
    bool notEnoughBulletsInPool = true;  // the pool may grow when every bullet is in flight

    // An inactive bullet for the caller to place, activate and aim, or nullptr when every bullet is
    // in flight and the pool may not grow.
    Entity* GetBullet();

    // Every bullet the pool made, in creation order.
    const std::vector<Handle<Entity>>& pooledBullets() const { return bullets; }

private:
    void onCreate() override;

    std::vector<Handle<Entity>> bullets;
};

}  // namespace iw
