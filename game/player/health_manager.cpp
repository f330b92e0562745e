#include "game/player/health_manager.h"

namespace iw {

HealthManager::HealthManager() = default;

void HealthManager::DecreaseHealth(int) {}
void HealthManager::IncreaseHealth(int) {}
void HealthManager::onCreate() {}
void HealthManager::frameTick() {}
void HealthManager::onContact(Entity&) {}
void HealthManager::clampHealth() {}
Sequence HealthManager::EndGracePeriod() { co_return; }
Sequence HealthManager::EndRespawning() { co_return; }
Sequence HealthManager::HideRespawnParticle() { co_return; }
Sequence HealthManager::HideNotice(Handle<Entity>) { co_return; }
Sequence HealthManager::Die() { co_return; }

}  // namespace iw
