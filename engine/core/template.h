#pragma once
// Templates: stored entity descriptions, instantiated into the scene at a position and rotation.

#include <functional>
#include <memory>
#include <string>

namespace iw {

class Entity;

struct Template {
    std::string name;
    // Adds the components (with their settings) and children to a fresh root entity. Runs before
    // any creation hook of the instance, so lookups in those hooks see the whole instance.
    std::function<void(Entity& root)> build;
};

using TemplateRef = std::shared_ptr<const Template>;

inline TemplateRef makeTemplate(std::string name, std::function<void(Entity&)> build) {
    return std::make_shared<const Template>(Template{std::move(name), std::move(build)});
}

}  // namespace iw
