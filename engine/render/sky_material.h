#pragma once
// The sky material: shared by reference (its identity is the object), with named float properties
// that components animate and the front end reads.

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace iw {

class SkyMaterial {
public:
    explicit SkyMaterial(std::string name) : materialName(std::move(name)) {}

    const std::string& name() const { return materialName; }

    // 0 for a property never set.
    float getFloat(std::string_view property) const;
    void setFloat(std::string_view property, float value);
    bool hasFloat(std::string_view property) const;
    const std::map<std::string, float, std::less<>>& floats() const { return properties; }

private:
    std::string materialName;
    std::map<std::string, float, std::less<>> properties;
};

using SkyMaterialRef = std::shared_ptr<SkyMaterial>;

inline SkyMaterialRef makeSkyMaterial(std::string name) {
    return std::make_shared<SkyMaterial>(std::move(name));
}

}  // namespace iw
