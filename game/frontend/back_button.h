#pragma once
// Marks the button that the back key (Esc, and whatever the front end maps onto it) presses while
// that button shows: a screen's BACK or MENU, a panel's CLOSE or OK, the pause panel's RESUME.

#include "engine/core/component.h"

namespace iw {

class BackButton final : public Component {};

}  // namespace iw
