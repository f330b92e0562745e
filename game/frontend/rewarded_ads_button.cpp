#include "game/frontend/rewarded_ads_button.h"
