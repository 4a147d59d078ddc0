#include "battle_ui/IngameCamera.h"
