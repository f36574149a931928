#include "battle/hud/HudSounds.h"

#include "platform/media/Audio.h"
#include "progression/SettingData.h"

using namespace platform;

namespace HudSounds {

// The game's sound front (AudioManager) takes these over once it is in the build.
void PlayClick() {
    if (SettingData::SoundEnable()) SoundManager::PlayOneShot(CLICK, 1.f, SoundChannel::Interface);
}

void Play(const char* clip) {
    if (SettingData::SoundEnable()) SoundManager::PlayOneShot(clip, 1.f, SoundChannel::Effects);
}

}  // namespace HudSounds
