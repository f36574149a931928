#pragma once
// The game's one sound front over the engine's sound manager: the looping background
// music, one-shot effects and interface clicks, and the three global volumes (music,
// effects, interface), always exactly 0 or 1 from the player's settings.
//
//   AudioManager::PlaySound(AudioManager::I()->levelUp);
//   AudioManager::PlaySound(AudioManager::I()->GetRandomHitSound(), 0.6f);
//   AudioManager::PlayClick();   // button handlers, before they act
//
// Clips are the generated files under assets/Sounds/ (tools/soundgen). A missing file is
// logged once and its clip stays empty, so that sound is silent; an audio device that
// cannot open leaves the whole game silent (the sound manager says so once).
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/media/Audio.h"

class AudioManager : public Tessera::Singleton<AudioManager> {
public:
    platform::AudioClipPtr backgroundMusic, buttonClick, win, lose, reward, levelUp;
    std::vector<platform::AudioClipPtr> hitSounds, dieSounds;
    bool isInitialized = false;

    static void SetMusic(bool enabled);
    // Effects and interface sounds together.
    static void SetSound(bool enabled);
    // A one-shot effect at the default volume, or at `volume` (0..1). Null clips are silent.
    static void PlaySound(const platform::AudioClipPtr& audioClip);
    static void PlaySound(const platform::AudioClipPtr& audioClip, float volume);
    // The instance's click on the interface channel; silent without an instance.
    static void PlayClick();

    // A uniformly random element; null when the list is empty.
    platform::AudioClipPtr GetRandomHitSound() const;
    platform::AudioClipPtr GetRandomDieSound() const;

    // The clip of assets/Sounds/<name>.wav; null (and one log line per name) when the file
    // is missing.
    static platform::AudioClipPtr LoadClip(const std::string& name);
    // Fills every clip field from the generated sound files.
    void LoadDefaultClips();

    void Awake() override;

private:
    // Music on, volumes from the settings; once per instance.
    void StartSound();
};
