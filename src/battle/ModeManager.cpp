#include "battle/ModeManager.h"
