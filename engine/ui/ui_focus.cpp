/*
 * Recomputes which buttons can take focus from the widgets in drawing order on every query, then
 * settles on one of them. focused() is the centre: move(), activate() and outline() go through it,
 * so a held button that has stopped being a target is replaced before it is used. Each choice ends
 * in hold(), which stores the button, its panel and its rectangle, and these are what focused()
 * falls back on next time.
 */
#include "engine/ui/ui_focus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/default_focus.h"
#include "engine/ui/image.h"

namespace iw {

namespace {

// Where a tap on a button may land: its centre, then toward its corners (a button partly covered
// is still one the player can tap).
std::array<glm::vec2, 5> tapPoints(const RectPlacement& r) {
    const glm::vec2 c = r.centre();
    // Keeps the corner probes inside the edges: a button 100 wide reaches 50 from its centre and
    // is probed 35 out.
    const glm::vec2 q(r.width * 0.35f, r.height * 0.35f);
    return {c, c + glm::vec2(-q.x, q.y), c + q, c - q, c + glm::vec2(q.x, -q.y)};
}

// Reading order on the canvas (origin bottom left): higher first, then further left.
bool readsBefore(const Button* a, const Button* b) {
    const glm::vec2 p = a->rect.centre(), q = b->rect.centre();
    if (p.y != q.y) return p.y > q.y;
    return p.x < q.x;
}

glm::vec2 unit(UiFocus::Direction d) {
    switch (d) {
        case UiFocus::Direction::Up: return {0.0f, 1.0f};
        case UiFocus::Direction::Down: return {0.0f, -1.0f};
        case UiFocus::Direction::Left: return {-1.0f, 0.0f};
        case UiFocus::Direction::Right: return {1.0f, 0.0f};
    }
    // With a zero vector every distance along it is 0, so move() would find no target.
    return {0.0f, 0.0f};
}

}  // namespace

UiFocus& UiFocus::of(World& world) {
    if (auto* focus = world.service<UiFocus>()) return *focus;
    return world.provide(std::make_unique<UiFocus>(world));
}

std::vector<Button*> UiFocus::targetsIn(const std::vector<Widget*>& order, Entity* top) const {
    std::vector<Button*> out;
    if (needsPanel && !top) return out;
    // Nothing beneath the top panel's backdrop can be tapped: only the buttons from it on are tried.
    auto from = order.begin();
    if (top)
        from = std::find_if(order.begin(), order.end(), [&](Widget* w) {
            return &w->entity() == top && dynamic_cast<Image*>(w) && isBackdrop(*static_cast<Image*>(w));
        });
    // If no widget matched the top panel's backdrop, the search ended at order.end() and the
    // result is empty.
    for (auto it = from; it != order.end(); ++it) {
        auto* b = dynamic_cast<Button*>(*it);
        if (!b || !b->interactable || !b->isLive()) continue;
        // Each point is tested against the whole drawing order, so widgets drawn over the button
        // count. One hit is enough, and the break keeps the button from being listed twice.
        for (glm::vec2 p : tapPoints(b->rect))
            if (buttonOf(pressTarget(order, p)) == b) {
                out.push_back(b);
                break;
            }
    }
    std::stable_sort(out.begin(), out.end(), readsBefore);
    return out;
}

std::vector<Button*> UiFocus::targets() {
    const std::vector<Widget*> order = widgetsInDrawOrder(world);
    Image* back = topBackdrop(order);
    return targetsIn(order, back ? &back->entity() : nullptr);
}

// Copies the rectangle, so the place is still known once the button is gone. The list keeps one
// entry per panel, overwritten on each new focus there; a null `top` stands for the screen without
// a panel.
void UiFocus::hold(Button& button, Entity* top) {
    current = button;
    panel = top;
    hasLast = true;
    lastRect = button.rect;
    for (auto& [where, last] : remembered)
        if (where.get() == top) {
            last = button;
            return;
        }
    remembered.emplace_back(top, button);
}

// Not a plain query: whatever it picks is committed through hold(). Each fallback runs only if
// those before it found nothing.
Button* UiFocus::focused() {
    const std::vector<Widget*> order = widgetsInDrawOrder(world);
    Image* back = topBackdrop(order);
    Entity* top = back ? &back->entity() : nullptr;
    const std::vector<Button*> t = targetsIn(order, top);
    if (t.empty()) {
        // Only the button is dropped; panel and lastRect stay, so when targets return on the same
        // panel the nearest one is chosen.
        current.reset();
        return nullptr;
    }
    auto isTarget = [&](Button* b) { return b && std::find(t.begin(), t.end(), b) != t.end(); };
    Button* pick = isTarget(current.get()) ? current.get() : nullptr;
    if (!pick && hasLast && panel.get() == top) {
        // The focused button went away from under the focus: its nearest neighbour takes it.
        float best = std::numeric_limits<float>::max();
        // The strict comparison gives a tie to the earlier button in reading order.
        for (Button* b : t)
            if (const float d = glm::distance(b->rect.centre(), lastRect.centre()); d < best) {
                best = d;
                pick = b;
            }
    }
    if (!pick)
        for (auto& [where, last] : remembered)
            if (where.get() == top && isTarget(last.get())) pick = last.get();
    if (!pick)
        for (Button* b : t)
            if (b->entity().get<DefaultFocus>()) {
                pick = b;
                break;
            }
    if (!pick) pick = t.front();
    hold(*pick, top);
    return pick;
}

bool UiFocus::move(Direction direction) {
    Button* from = focused();
    if (!from) return false;
    const glm::vec2 d = unit(direction);
    const glm::vec2 c = from->rect.centre();
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : targets()) {
        const glm::vec2 delta = b->rect.centre() - c;
        const float along = glm::dot(delta, d);
        // The 2D cross product with a unit vector is the distance off the line of travel.
        const float sideways = std::abs(d.x * delta.y - d.y * delta.x);
        // The first test also drops the focused button itself, whose distance along is 0.
        if (along <= 1.0f || sideways > 2.0f * along) continue;   // not that way
        // A button 100 along and 50 sideways scores 200 and loses to one 180 straight ahead.
        if (const float score = along + 2.0f * sideways; score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    if (!best) return false;
    // focused() has just set panel to the one on top, so the new button is filed under it.
    hold(*best, panel.get());
    return true;
}

bool UiFocus::focusOn(Button& button) {
    const std::vector<Widget*> order = widgetsInDrawOrder(world);
    Image* back = topBackdrop(order);
    Entity* top = back ? &back->entity() : nullptr;
    const std::vector<Button*> t = targetsIn(order, top);
    // Compares addresses only; a refused button leaves the focus as it was.
    if (std::find(t.begin(), t.end(), &button) == t.end()) return false;
    hold(button, top);
    return true;
}

Button* UiFocus::activate() {
    Button* b = focused();
    if (!b) return nullptr;
    // Listeners may remove the button, so it is looked up again through the handle after they run.
    Handle<Button> held(b);
    runActions(*b, b->onPointerDown, "pointer down");
    // The listeners may have hidden or removed it; a click then does nothing.
    Button* still = held.get();
    const bool acted = still && still->click();
    // Runs even when the click was refused, so a press is still paired with its release while the
    // button exists.
    if (Button* after = held.get()) runActions(*after, after->onPointerUp, "pointer up");
    return acted ? still : nullptr;
}

std::optional<RectPlacement> UiFocus::outline() {
    // Returns before focused(), so asking for a hidden outline doesn't move the focus.
    if (!shown) return std::nullopt;
    Button* b = focused();
    if (!b) return std::nullopt;
    return b->rect;
}

// needsPanel returns to false, so a scene that wants it must set it again; shown carries over.
void UiFocus::sceneUnloaded() {
    current.reset();
    panel.reset();
    hasLast = false;
    remembered.clear();
    needsPanel = false;
}

}  // namespace iw
