/*
 * Finds and stores the sky's named floats; the map's transparent comparator lets a string_view
 * search directly, so a key string is built just for a new property.
 */
#include "engine/render/sky_material.h"

namespace iw {

float SkyMaterial::getFloat(std::string_view property) const {
    auto it = properties.find(property);
    return it == properties.end() ? 0.0f : it->second;
}

void SkyMaterial::setFloat(std::string_view property, float value) {
    auto it = properties.find(property);
    if (it == properties.end())
        properties.emplace(std::string(property), value);
    else
        it->second = value;
}

bool SkyMaterial::hasFloat(std::string_view property) const {
    return properties.contains(property);
}

}  // namespace iw
