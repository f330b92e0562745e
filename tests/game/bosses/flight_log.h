#pragma once
// Sits after a boss's waypoint flight on the boss and writes down what each physics tick left behind.

#include <vector>

#include "game/bosses/boss_waypoint_flight.h"

namespace iw::test {

class FlightLog final : public Component {
public:
    struct Step {
        glm::vec3 at;
        float speed;
        int index;
    };
    std::vector<Step> steps;

private:
    void physicsTick() override {
        const auto& m = *entity().get<BossWaypointFlight>();
        steps.push_back({transform().position(), m.moveSpeed, m.pointsIndex});
    }
};

}  // namespace iw::test
