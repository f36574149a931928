/*
 * Turns the player's settings into channel volumes and forwards clips to the sound manager. Awake
 * starts the music and applies both settings once per instance, so the clips should be loaded by
 * then. Switching sound off only sets volumes to 0; playback requests are still made.
 */
#include "ui/AudioManager.h"

#include <set>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "progression/SettingData.h"

using namespace platform;

namespace {

float OnOff(bool enabled) { return enabled ? 1.f : 0.f; }

// The empty check must come first, since an empty list has no valid index to draw.
AudioClipPtr RandomOf(const std::vector<AudioClipPtr>& clips) {
    if (clips.empty()) return nullptr;
    return clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
}

}  // namespace

void AudioManager::SetMusic(bool enabled) { SoundManager::SetVolume(SoundChannel::Music, OnOff(enabled)); }

void AudioManager::SetSound(bool enabled) {
    SoundManager::SetVolume(SoundChannel::Effects, OnOff(enabled));
    SoundManager::SetVolume(SoundChannel::Interface, OnOff(enabled));
}

void AudioManager::PlaySound(const AudioClipPtr& audioClip) { PlaySound(audioClip, 1.f); }

void AudioManager::PlaySound(const AudioClipPtr& audioClip, float volume) {
    if (audioClip) SoundManager::PlayOneShot(audioClip, volume, SoundChannel::Effects);
}

void AudioManager::PlayClick() {
    AudioManager* self = I();
    if (self && self->buttonClick) SoundManager::PlayOneShot(self->buttonClick, 1.f, SoundChannel::Interface);
}

AudioClipPtr AudioManager::GetRandomHitSound() const { return RandomOf(hitSounds); }
AudioClipPtr AudioManager::GetRandomDieSound() const { return RandomOf(dieSounds); }

AudioClipPtr AudioManager::LoadClip(const std::string& name) {
    const std::string path = "Sounds/" + name + ".wav";
    if (!Files::Exists(Files::AssetPath(path))) {
        // Shared by all calls for the life of the process, so a later reload does not log the same
        // missing name again.
        static std::set<std::string> reported;
        if (reported.insert(name).second) Log::Warning("AudioManager: sound file " + path + " is missing; it stays silent");
        return nullptr;
    }
    return AudioClips::Get(name);
}

void AudioManager::LoadDefaultClips() {
    backgroundMusic = LoadClip("music");
    buttonClick = LoadClip("click");
    win = LoadClip("win");
    lose = LoadClip("lose");
    reward = LoadClip("reward");
    levelUp = LoadClip("levelup");
    // Emptied first so that a second load does not double the entries. Missing files are skipped,
    // not stored as null, so a random pick draws only from loaded clips.
    hitSounds.clear();
    dieSounds.clear();
    for (const char* name : {"hit_0", "hit_1", "hit_2"})
        if (AudioClipPtr c = LoadClip(name)) hitSounds.push_back(c);
    for (const char* name : {"death_0", "death_1"})
        if (AudioClipPtr c = LoadClip(name)) dieSounds.push_back(c);
}

void AudioManager::Awake() {
    Singleton::Awake();
    // A duplicate leaves before it can touch the music or the volumes.
    if (IsDuplicate()) return;
    StartSound();
}

void AudioManager::StartSound() {
    if (isInitialized) return;
    // Set even when backgroundMusic is empty, so filling the clip afterwards and calling again
    // starts nothing.
    isInitialized = true;
    // The sound manager ignores a request for the music that already plays, so a scene
    // reload keeps the track going.
    if (backgroundMusic) SoundManager::PlayMusic(backgroundMusic, true);
    SetMusic(SettingData::MusicEnable());
    SetSound(SettingData::SoundEnable());
}
