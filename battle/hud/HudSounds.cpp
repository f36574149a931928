#include "battle/hud/HudSounds.h"

#include <cstring>

#include "platform/media/Audio.h"
#include "progression/SettingData.h"
#include "ui/AudioManager.h"

using namespace platform;

namespace HudSounds {

namespace {
// The sound front's clip for a name, when the scene has the front and the clip was generated.
AudioClipPtr FrontClip(const char* clip) {
    AudioManager* am = AudioManager::I();
    if (!am) return nullptr;
    if (std::strcmp(clip, WIN) == 0) return am->win;
    if (std::strcmp(clip, LOSE) == 0) return am->lose;
    if (std::strcmp(clip, REWARD) == 0) return am->reward;
    return nullptr;
}
}  // namespace

// Through the game's sound front when the scene has one; else the engine's synthesised clips.
void PlayClick() {
    if (AudioManager::I()) AudioManager::PlayClick();
    else if (SettingData::SoundEnable()) SoundManager::PlayOneShot(CLICK, 1.f, SoundChannel::Interface);
}

void Play(const char* clip) {
    if (AudioClipPtr c = FrontClip(clip)) AudioManager::PlaySound(c);
    else if (SettingData::SoundEnable()) SoundManager::PlayOneShot(clip, 1.f, SoundChannel::Effects);
}

}  // namespace HudSounds
