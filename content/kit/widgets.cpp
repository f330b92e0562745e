/*
 * Supplies the small builders that scenes are put together from: world looks, child entities, UI
 * pieces, and the entities that hold a scene's sounds and template data. The larger pieces are
 * made of the smaller ones, so a banner is a panel, and a panel is a child with an image and
 * perhaps a label. Most return a reference to what they made, so the caller can adjust it
 * afterwards.
 */
#include "content/kit/widgets.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/visual.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/frontend/back_button.h"
#include "game/services/audio_manager.h"
#include "game/services/audio_settings.h"

namespace iw::kit {

using glm::vec2;
using glm::vec3;
using glm::vec4;

Visual& look(Entity& e, Visual::Shape shape, vec4 color, vec2 size, int layer, const std::string& spriteId) {
    Visual& v = e.add<Visual>();
    v.shape = shape;
    v.sprite = spriteId;
    v.color = color;
    v.size = size;
    v.layer = layer;
    return v;
}

Visual& ring(Entity& e, const std::string& spriteId, vec4 color, vec2 size, int layer) {
    // A filled disc at full strength would hide what the ring surrounds.
    return look(e, Visual::Shape::Circle, vec4(color.x, color.y, color.z, 0.35f), size, layer, spriteId);
}

Entity& child(Entity& parent, const std::string& name, vec3 localPosition) {
    // The child is created in its parent's own world, so no world has to be passed along.
    Entity& e = parent.world().createEntity(name, &parent);
    e.transform.setLocalPosition(localPosition);
    return e;
}

RectPlacement at(float x, float y, float w, float h) {
    RectPlacement r;
    // Only the position becomes a fraction of the canvas; width and height stay in reference
    // pixels. The centre used by panel(), (540, 960), gives an anchor of (0.5, 0.5) on a 1080 by
    // 1920 canvas.
    r.anchor = {x / kReferenceCanvas.x, y / kReferenceCanvas.y};
    r.width = w;
    r.height = h;
    return r;
}

// ---- UI pieces; rectangles in reference pixels, centre and size

Image& image(Entity& e, RectPlacement r, vec4 color, const std::string& spriteId) {
    Image& i = e.add<Image>();
    i.rect = r;
    i.color = color;
    i.sprite = spriteId;
    return i;
}

Entity& panel(Entity& parent, const std::string& name, const std::string& title, vec4 color) {
    Entity& e = child(parent, name);
    image(e, at(540, 960, 1080, 1920), color);
    // With an empty title no label entity is made, so don't count on finding one by name.
    if (!title.empty()) label(e, name + "Title", at(540, 1320, 1000, 160), title, 84);
    return e;
}

Entity& banner(Entity& canvas, const std::string& name, const std::string& title, vec4 color) {
    // A canvas without a "banners" child gives null here, and the banner then goes straight onto
    // the canvas.
    Entity* layer = canvas.findChild("banners");
    Entity& e = panel(layer ? *layer : canvas, name, title, color);
    e.get<Image>()->raycastTarget = false;
    return e;
}

Entity& button(Entity& parent, const std::string& name, RectPlacement r, const std::string& caption,
               std::function<void()> action, vec4 color) {
    Entity& e = child(parent, name);
    image(e, r, color);
    Button& b = e.add<Button>();
    b.rect = r;
    // An empty action leaves the click unset. Image, button and text all take the same rectangle,
    // so a later move has to change all three to keep the press area under the picture.
    if (action) b.setClick(std::move(action));
    Text& t = e.add<Text>();
    t.rect = r;
    t.text = caption;
    t.fontSize = 48;
    return e;
}

Entity& asBack(Entity& button) {
    button.add<BackButton>();
    return button;
}

// ---- what a scene keeps

namespace {

struct TemplateData final : Component {
    // A shared_ptr to const void can own an object of any type and still destroys it correctly, so
    // unrelated records fit in one list.
    std::vector<std::shared_ptr<const void>> data;
};

}  // namespace

void keepAlive(World& world, std::vector<std::shared_ptr<const void>> data) {
    world.createEntity("templates").add<TemplateData>().data = std::move(data);
}

// The sound registry of a scene.
AudioManager& soundRegistry(World& world, const std::vector<std::string>& names) {
    Entity& e = world.createEntity("SceneManager");
    e.setTag("SceneManager");
    // The player's volumes and mute hold from the scene's first sound on.
    e.add<AudioSettings>();
    std::vector<Sounds> entries;
    for (const std::string& n : names) {
        Sounds s;
        s.name = n;
        s.clip = makeClip(n);
        // Music is recognised by these exact names. "Theme" loops at 0.55 in the music group,
        // while "Button" plays once at 0.8 among the effects; a new tune must be added here or it
        // is treated as an effect.
        const bool music = n == "Theme" || n == "ThemeTwo" || n == "MenuTheme";
        s.loop = music;
        s.volume = music ? 0.55f : 0.8f;
        s.group = music ? AudioGroup::Music : AudioGroup::Effects;
        entries.push_back(std::move(s));
    }
    return e.add<AudioManager>(std::move(entries));
}

}  // namespace iw::kit
