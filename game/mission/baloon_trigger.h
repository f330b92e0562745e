#pragma once
// The first balloon station: an invisible zone on the background. The ship flying in stops the
// scroll and shows the station's instructions, once.

#include "engine/core/component.h"

namespace iw {

class BGScroll;

class BaloonTrigger final : public Component {
public:
    BaloonTrigger();

    Handle<BGScroll> bgScroll;             // the background scroller
    Handle<Entity> baloonTrigeredIMG;      // instruction panel shown at the stop
    int triggeredInt = 0;                  // times the zone has fired; it fires only while 0

    // The panel's button: the background runs again.
    void ContinueScroll();

private:
    void onCreate() override;
    void onContact(Entity& other) override;
};

}  // namespace iw
