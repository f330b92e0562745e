#pragma once
// The pieces every scene is drawn from: world looks, child entities, UI images, labels, panels and
// buttons (rectangles in reference pixels, centre and size), and a scene's sound registry.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/entity.h"
#include "engine/render/visual.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"

namespace iw {
class AudioManager;
}

namespace iw::kit {

inline constexpr glm::vec4 kShipColor{0.25f, 0.85f, 1.0f, 1.0f};
inline constexpr glm::vec4 kPanelColor{0.04f, 0.05f, 0.12f, 0.82f};
inline constexpr glm::vec4 kButtonColor{0.18f, 0.42f, 0.85f, 1.0f};
inline constexpr glm::vec4 kWhite{1.0f};
// The HUD's icons (assets/sprites/icon_*.svg), drawn from the atlas and tinted by the image's colour.
inline const std::string kFullHeart = "icon_heart_full";
inline const std::string kEmptyHeart = "icon_heart_empty";
inline const std::string kBombIcon = "icon_bomb";
inline const std::string kDialIcon = "icon_disc";   // a white disc: the cool-down dial takes its colour
inline const std::string kMarkIcon = "icon_mark";   // the chosen control scheme's tick

// A world look: drawn as `spriteId` (assets/sprites/<id>.svg, filling `size`, its top along the
// entity's +y) once the front end has it, else as the flat shape in `color`.
Visual& look(Entity& e, Visual::Shape shape, glm::vec4 color, glm::vec2 size, int layer,
             const std::string& spriteId = "");
// A ring drawn from its sprite; a front end without it shows a faint disc of `color` instead.
Visual& ring(Entity& e, const std::string& spriteId, glm::vec4 color, glm::vec2 size, int layer);
Entity& child(Entity& parent, const std::string& name, glm::vec3 localPosition = glm::vec3(0.0f));
RectPlacement at(float x, float y, float w, float h);

Image& image(Entity& e, RectPlacement r, glm::vec4 color, const std::string& spriteId = "");

template <class T = Text>
T& label(Entity& parent, const std::string& name, RectPlacement r, const std::string& text, float size,
         glm::vec4 color = kWhite) {
    Entity& e = child(parent, name);
    T& t = e.add<T>();
    t.rect = r;
    t.text = text;
    t.fontSize = size;
    t.color = color;
    return t;
}

// A full-screen panel with an optional title.
Entity& panel(Entity& parent, const std::string& name, const std::string& title, glm::vec4 color = kPanelColor);
// A full-screen banner over the running fight (a mission-complete or boss warning): drawn like a
// panel, but presses go through it to the controls, and it hides none of the UI beneath. On a
// mission's canvas it goes into the canvas's "banners" layer, beneath the HUD and every panel.
Entity& banner(Entity& canvas, const std::string& name, const std::string& title, glm::vec4 color);
Entity& button(Entity& parent, const std::string& name, RectPlacement r, const std::string& caption,
               std::function<void()> action, glm::vec4 color = kButtonColor);
// Makes a button the one the back key presses while it shows (BackButton); returns it.
Entity& asBack(Entity& button);

// The scene's "SceneManager" entity with an `AudioManager` holding `names` (music loops, in the
// music group) and the `AudioSettings` that applies the player's saved volumes and mute.
AudioManager& soundRegistry(World& world, const std::vector<std::string>& names);

// Holds template data (effects, pick-ups, shots, enemy kinds) for as long as the scene lives:
// templates built from them capture them by reference.
void keepAlive(World& world, std::vector<std::shared_ptr<const void>> data);

}  // namespace iw::kit
