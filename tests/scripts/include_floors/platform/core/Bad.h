#pragma once
#include "battle/Monster.h"
#include "platform/core/Log.h"
#include <nlohmann/json_fwd.hpp>
