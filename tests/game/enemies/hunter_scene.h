#pragma once
// Small helpers for the hunter and teleporter tests: templates that write down every instance they
// make (where, how turned, when), and a bare player ship.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/template.h"
#include "tests/support/probe.h"

namespace iw::test {

struct Spawned {
    glm::vec3 at;
    glm::quat rotation;
    double time;             // game clock when it was made
    Handle<Entity> entity;
};

// A template whose instances carry `tag` and are written down in `made`.
struct Recorder {
    std::shared_ptr<std::vector<Spawned>> made = std::make_shared<std::vector<Spawned>>();
    TemplateRef templ;

    explicit Recorder(const std::string& tag) {
        templ = makeTemplate(tag, [tag, made = made](Entity& root) {
            root.setTag(tag);
            made->push_back({root.transform.position(), root.transform.rotation(), root.world().time(), root});
        });
    }
    std::size_t count() const { return made->size(); }
    const Spawned& operator[](std::size_t i) const { return made->at(i); }
    const Spawned& last() const { return made->back(); }
};

// An entity tagged "Player" and nothing else: the hunters only read where it is.
inline Entity& makePlayer(World& w, glm::vec2 at) {
    Entity& p = w.createEntity("Player");
    p.setTag("Player");
    p.transform.setPosition({at, 0.0f});
    return p;
}

inline bool near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) { return glm::distance(a, b) <= eps; }

}  // namespace iw::test
