#include "engine/input/input.h"

namespace iw {

void Input::sample() {
    down.fill(false);
    up.fill(false);
    pointerDownNow = pointerUpNow = false;
    for (const InputEvent& e : queued) {
        switch (e.type) {
            case InputEvent::Type::KeyDown:
                if (!held[index(e.key)]) down[index(e.key)] = true;
                held[index(e.key)] = true;
                break;
            case InputEvent::Type::KeyUp:
                if (held[index(e.key)]) up[index(e.key)] = true;
                held[index(e.key)] = false;
                break;
            case InputEvent::Type::PointerDown:
                if (!pointerIsHeld) pointerDownNow = true;
                pointerIsHeld = true;
                pointerAt = e.screen;
                break;
            case InputEvent::Type::PointerUp:
                if (pointerIsHeld) pointerUpNow = true;
                pointerIsHeld = false;
                pointerAt = e.screen;
                break;
            case InputEvent::Type::PointerMove: pointerAt = e.screen; break;
        }
    }
    queued.clear();
}

void Input::clear() {
    queued.clear();
    held.fill(false);
    down.fill(false);
    up.fill(false);
    pointerIsHeld = pointerDownNow = pointerUpNow = false;
}

}  // namespace iw
