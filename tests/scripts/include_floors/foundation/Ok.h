#pragma once
#include "platform/core/Log.h"
#include "foundation/Utils.h"
