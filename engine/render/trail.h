#pragma once
// A trail behind a moving entity: world points, newest last, each kept for `time` seconds of game
// time. The front end draws a strip through them.

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"

namespace iw {

class Trail final : public Component {
public:
    float time = 0.5f;               // seconds of game time a point lasts; 0 or below = until cleared
    float minVertexDistance = 0.1f;  // world units the entity moves before a new point is added
    int maxPoints = 0;               // most points kept (the oldest go first); 0 = no cap
    bool emitting = true;            // adds the entity's position as it moves (in the late tick)
    float width = 0.1f;              // world units
    glm::vec4 color{1.0f};           // RGBA at the head; the front end fades it to the tail

    const std::vector<glm::vec3>& points() const { return positions; }
    int pointCount() const { return int(positions.size()); }
    void addPoint(glm::vec3 p);
    // Replaces the points; those at indices that existed keep their age, new ones start now.
    void setPoints(std::vector<glm::vec3> points);
    void clear();

private:
    void onEnable() override;
    void lateTick() override;
    void cap();

    std::vector<glm::vec3> positions;
    std::vector<double> born;  // game clock at each point's making
};

}  // namespace iw
