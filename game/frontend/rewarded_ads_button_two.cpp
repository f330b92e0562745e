#include "game/frontend/rewarded_ads_button_two.h"
