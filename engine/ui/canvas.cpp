/*
 * Derives one stacking order from the entity hierarchy and answers both drawing and pointer
 * questions from it. Each widget gets a sortable key; sorting the keys gives the list bottom
 * first, and the hit test and backdrop search walk that list from its end. Because both use the
 * same order, a widget drawn on top is also the first offered a press. The overloads taking a list
 * let a caller sort once and ask many times.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/widget.h"

namespace iw {

namespace {

// Sorts by hierarchy: the root's serial, then per level 1 + the child's index, then 0 and the
// widget's index on its entity, so an entity's own widgets come before any of its children's.
std::vector<std::uint64_t> drawKey(const Widget& w) {
    // The key is built from the widget up to the root and then reversed, so comparison starts at
    // the root. The second child of root 7, with its first widget, gives {7, 2, 0, 0}, while the
    // root's own first widget gives {7, 0, 0}. The 0 sorts before any child's index plus one,
    // which puts the parent's widgets underneath.
    std::vector<std::uint64_t> key;
    const auto& parts = w.entity().components();
    const auto on = std::find_if(parts.begin(), parts.end(), [&](const auto& c) { return c.get() == &w; });
    key.push_back(std::uint64_t(on - parts.begin()));
    key.push_back(0);
    const Entity* e = &w.entity();
    for (; e->parent(); e = e->parent()) {
        const auto& kids = e->parent()->children();
        key.push_back(std::uint64_t(std::find(kids.begin(), kids.end(), e) - kids.begin()) + 1);
    }
    key.push_back(e->serial());
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

std::vector<Widget*> widgetsInDrawOrder(World& world) {
    std::vector<std::pair<std::vector<std::uint64_t>, Widget*>> keyed;
    for (Widget* w : world.findObjects<Widget>()) keyed.emplace_back(drawKey(*w), w);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Widget*> out;
    out.reserve(keyed.size());
    for (auto& [key, w] : keyed) out.push_back(w);
    return out;
}

bool takesPresses(const Widget& widget) {
    if (auto* image = dynamic_cast<const Image*>(&widget)) return image->raycastTarget;
    if (auto* slider = dynamic_cast<const Slider*>(&widget)) return slider->interactable;
    return dynamic_cast<const Button*>(&widget) || dynamic_cast<const InputField*>(&widget);
}

Widget* pressTarget(World& world, glm::vec2 canvasPoint) {
    return pressTarget(widgetsInDrawOrder(world), canvasPoint);
}

Widget* pressTarget(const std::vector<Widget*>& order, glm::vec2 canvasPoint) {
    // Widgets that let presses through are skipped rather than ending the search, so a press on a
    // label lands on whatever lies below it.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (takesPresses(**it) && (*it)->rect.contains(canvasPoint)) return *it;
    return nullptr;
}

bool isBackdrop(const Image& image) {
    if (!image.raycastTarget) return false;
    const RectPlacement& r = image.rect;
    const glm::vec2 lo = r.centre() - glm::vec2(r.width, r.height) * 0.5f;
    const glm::vec2 hi = r.centre() + glm::vec2(r.width, r.height) * 0.5f;
    constexpr float kSlack = 1.0f;  // reference pixels
    // An edge may fall up to one reference pixel short of the canvas and still count as covering
    // it; larger images pass too.
    return lo.x <= kSlack && lo.y <= kSlack && hi.x >= kReferenceCanvas.x - kSlack &&
           hi.y >= kReferenceCanvas.y - kSlack;
}

Image* topBackdrop(World& world) { return topBackdrop(widgetsInDrawOrder(world)); }

Image* topBackdrop(const std::vector<Widget*>& order) {
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (auto* image = dynamic_cast<Image*>(*it); image && isBackdrop(*image)) return image;
    return nullptr;
}

std::vector<Widget*> widgetsToDraw(World& world) {
    std::vector<Widget*> order = widgetsInDrawOrder(world);
    // The index is tested before it is decremented, so slot 0 is still examined and an empty list
    // never enters the loop.
    for (std::size_t i = order.size(); i-- > 0;) {
        auto* image = dynamic_cast<Image*>(order[i]);
        if (image && isBackdrop(*image)) {
            // Erases only what lies below the backdrop; the backdrop stays as the first widget
            // drawn.
            order.erase(order.begin(), order.begin() + std::ptrdiff_t(i));
            break;
        }
    }
    return order;
}

}  // namespace iw
