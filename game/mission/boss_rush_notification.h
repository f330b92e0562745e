#pragma once
// The boss-rush notice: shown once the eighth zone is open ("BrojOsam" at 2 or more) until the
// player dismisses it, which is remembered for good in "BrojRush".

#include "engine/core/component.h"

namespace iw {

class BossRushNotification final : public Component {
public:
    Handle<Entity> bossrushIMG;   // the notice panel (scene)
    int brojOsam = 0;             // copy of the saved "BrojOsam", read at creation
    int brojRush = 0;             // copy of the saved "BrojRush", read at creation

    // Bound to the notice's close control: remembers the dismissal and hides the notice.
    void UgasitiBossRushIMG();

private:
    void onCreate() override;
};

}  // namespace iw
