#include "game/enemies/enemy_health.h"

// Everything an ordinary enemy does lives in EnemyHealthBase.
