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

// 16-bit mono PCM at 22050 Hz: the format of the sound files (tools/soundgen) and of the mixer,
// so a clip is its file's samples as they are (SDL converts the mixed stream for the device).
struct AudioClip {
    static constexpr int kRate = 22050;

    std::string name;
    // A clip from a file reads it on first use (a play or its length), so clips cost nothing
    // until a sound is heard; a file that turns out unreadable leaves the synthesised clip of
    // that name (silence for other names).
    const std::vector<int16_t>& samples() const;
    float length() const { return static_cast<float>(samples().size()) / kRate; }
    void* chunk = nullptr;  // Mix_Chunk once played
    ~AudioClip();

    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> samples);
    static std::shared_ptr<AudioClip> FromFile(std::string name, std::string file);

private:
    mutable std::vector<int16_t> samples_;
    mutable std::string file_;  // still to read; empty once read
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

enum class SoundChannel { Music, Effects, Interface };

namespace AudioClips {
// "click", "hit", "death", "levelup", "win", "lose", "reward", "coin", "merge", "music".
// Looked up in assets/Sounds/<name>.wav first (read when first played); synthesised when
// absent. Null for unknown names without a file.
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
