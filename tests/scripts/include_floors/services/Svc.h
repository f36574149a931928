#pragma once
#include "progression/UserData.h"
#include "battle/GameManager.h"
#include "data/DataSheets.h"
