#include "content/front_end/front_end_scenes.h"
#include "content/kit/widgets.h"
#include "content/scenes.h"
#include "game/mission/boss_rush_notification.h"

namespace iw::content {

using namespace kit;

// Zone Eight's own charcoal and gold, so the notice reads as the rush's.
void bossRushNotice(Entity& canvas, const std::function<void()>& click) {
    World& world = canvas.world();
    Entity& notice = panel(canvas, "bossrushIMG", "BOSS RUSH", {0.12f, 0.11f, 0.1f, 0.94f});
    label(notice, "bossrushText", at(540, 1120, 940, 160),
          "Zone Eight is open.\nEvery boss, one after another.", 52, {1.0f, 0.8f, 0.3f, 1});
    // Hidden unless the notification finds the zone open and the notice not yet dismissed.
    notice.setActive(false);
    BossRushNotification& notification =
        world.createEntity("bossRushNotification").add<BossRushNotification>();
    notification.bossrushIMG = notice;
    Handle<BossRushNotification> n(notification);
    asBack(button(notice, names::closeBossRushButton, at(540, 860, 520, 140), "GOT IT",
           [click, n] {
               if (click) click();
               n->UgasitiBossRushIMG();
           },
           {0.75f, 0.6f, 0.2f, 1}));
}

}  // namespace iw::content
