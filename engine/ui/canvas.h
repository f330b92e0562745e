#pragma once
// The canvas's stacking: the order widgets draw in, which widget a press lands on, and which
// widgets a panel on top leaves to be drawn. The front end draws and hit-tests through these, so
// what the player sees on top is what takes the tap.

#include <glm/glm.hpp>
#include <vector>

namespace iw {

class World;
class Widget;
class Image;

// The live widgets in drawing order, bottom first: by hierarchy (a parent's widgets before its
// children's, siblings in order, root entities in creation order), the widgets of one entity in the
// order they were added.
std::vector<Widget*> widgetsInDrawOrder(World& world);

// Whether a widget takes a press that lands on its rectangle (and so hides what lies beneath from
// the pointer): an image unless it lets presses through, a button, a text field, a slider the player
// may drag. Text lets presses through.
bool takesPresses(const Widget& widget);

// The topmost live widget under a reference-canvas point that takes presses, or nullptr.
Widget* pressTarget(World& world, glm::vec2 canvasPoint);
// The same over widgets already in drawing order (widgetsInDrawOrder), for many points at once.
Widget* pressTarget(const std::vector<Widget*>& drawOrder, glm::vec2 canvasPoint);

// Whether an image is a panel's backdrop: it takes presses and covers the whole canvas.
bool isBackdrop(const Image& image);

// The topmost panel's backdrop (what widgetsToDraw starts from), or nullptr when no panel is up.
Image* topBackdrop(World& world);
Image* topBackdrop(const std::vector<Widget*>& drawOrder);

// What the front end draws: the widgets in drawing order from the topmost backdrop on. A panel's
// backdrop hides all of the UI beneath it (other panels included), so stacked panels never show
// through each other; the battlefield still shows through its colour.
std::vector<Widget*> widgetsToDraw(World& world);

}  // namespace iw
