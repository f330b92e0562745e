#pragma once
// Opens the eighth zone on the zone-select screen by raising "BrojOsam" to 2.

#include "engine/core/component.h"

namespace iw {

class UnlockSceneEight final : public Component {
public:
    int brojOsam = 0;   // copy of the saved "BrojOsam", read at creation (nothing reads it further)

    // Bound by the scene to the moment the eighth zone is to open; calling it again changes nothing.
    void SetBrojOsam();

private:
    void onCreate() override;
};

}  // namespace iw
