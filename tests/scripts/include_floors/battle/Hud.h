#pragma once
#include "tools/autoplay/Bot.h"
#include "ui/GameSprite.h"
#include "services/Svc.h"
