#pragma once
// Sound: one looping music track and one-shot sounds over SDL_mixer, with three
// global volumes. Clips are synthesised in code (or loaded from assets/Sounds/).
// Without an audio device, and in headless runs, everything is silent and every
// call still succeeds (a clip still "plays" for the bookkeeping that tests read).
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// 16-bit stereo PCM at 44100 Hz.
struct AudioClip {
    std::string name;
    std::vector<int16_t> samples;  // interleaved L, R
    float length() const { return static_cast<float>(samples.size() / 2) / 44100.f; }
    void* chunk = nullptr;         // Mix_Chunk once loaded
    ~AudioClip();
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

enum class SoundChannel { Music, Effects, Interface };

namespace AudioClips {
// "click", "hit", "death", "levelup", "win", "lose", "reward", "coin", "merge", "music".
// Looked up in assets/Sounds/<name>.wav first; synthesised when absent. Null for unknown names.
AudioClipPtr Get(const std::string& name);
AudioClipPtr Synthesize(const std::string& name);
}  // namespace AudioClips

class SoundManager {
public:
    // Opens the device (silent when there is none or headless is true). Safe to call again.
    static void Init(bool headless);
    static void Shutdown();
    static bool audible();  // a device is open

    static void PlayMusic(const AudioClipPtr& clip, bool loop = true);
    static void StopMusic();
    static const AudioClipPtr& currentMusic();
    static void PlayOneShot(const AudioClipPtr& clip, float volume = 1.f,
                            SoundChannel channel = SoundChannel::Effects);
    static void PlayOneShot(const std::string& clipName, float volume = 1.f,
                            SoundChannel channel = SoundChannel::Effects);
    // 0..1 each; applied at once to what plays.
    static void SetVolume(SoundChannel channel, float volume);
    static float GetVolume(SoundChannel channel);
    // Count of one-shots started since Init (tests and the overlay read it).
    static int oneShotCount();
};

// Device vibration: a log line "Vibrate" where the device cannot vibrate.
class Handheld {
public:
    static void Vibrate();
    static int vibrateCount();
};

}  // namespace platform
