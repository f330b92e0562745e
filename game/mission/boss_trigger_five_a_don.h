#pragma once
// A second trigger of the boss approach: the ship passing it switches the clouds off.

#include "engine/core/component.h"

namespace iw {

class BossTriggerFiveADon final : public Component {
public:
    Handle<Entity> clouds;   // the cloud layer

private:
    void onContact(Entity& other) override;
};

}  // namespace iw
