#pragma once
#include "foundation/Ok.h"
#include "progression/UserData.h"
