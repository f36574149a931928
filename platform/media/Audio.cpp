/*
 * Plays music and short sounds through a mixer library as mono 16-bit audio. A clip looked up by
 * name comes from a WAV file or, if there is none, from small built-in synthesis, and is then
 * cached. File samples are read on first use, and the mixer chunk that points at them is made on
 * first playback. Playback state sits in one shared struct that Init opens and Shutdown closes.
 * While no device is open, play and volume calls still update that state but reach no mixer.
 */
#include "platform/media/Audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/media/MixerLibrary.h"

namespace platform {
namespace {

constexpr int kRate = AudioClip::kRate;
constexpr int kMusicChannel = 0;
constexpr int kChannels = 24;

// volumes is indexed by kind: 0 is music, 1 and 2 are the one-shot kinds. channelKind and
// channelVolume remember what each mixer channel last played, so that a later volume change can be
// applied to sounds already running.
struct AudioState {
    bool init = false;
    bool open = false;
    // Valid exactly while open is true, so callers test open before using it.
    const MixerLibrary* mix = nullptr;  // set while open
    float volumes[3] = {1.f, 1.f, 1.f};
    AudioClipPtr music;
    int oneShots = 0;
    int vibrations = 0;
    std::vector<int> channelKind = std::vector<int>(kChannels, 1);
    std::vector<float> channelVolume = std::vector<float>(kChannels, 1.f);
};

AudioState& A() {
    static AudioState s;
    return s;
}

// Out-of-range volumes are clamped first. With the mixer's maximum of 128, 0.25 becomes 32.
int ToMix(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

// Synthesis helpers: mono float samples, then stereo int16.
struct Synth {
    std::vector<float> s;
    explicit Synth(float seconds) : s(static_cast<size_t>(seconds * kRate), 0.f) {}
    // A tone from f0 to f1 Hz with an attack / exponential decay envelope.
    void Tone(float start, float len, float f0, float f1, float amp, float decay, int wave = 0) {
        size_t a = static_cast<size_t>(start * kRate), n = static_cast<size_t>(len * kRate);
        double phase = 0;
        for (size_t i = 0; i < n && a + i < s.size(); ++i) {
            float t = static_cast<float>(i) / kRate;
            float f = f0 + (f1 - f0) * (static_cast<float>(i) / n);
            // Phase is summed in cycles sample by sample, which keeps the wave continuous while
            // the frequency glides.
            phase += f / kRate;
            float x = static_cast<float>(phase - std::floor(phase));
            float v = wave == 0 ? std::sin(6.2831853f * x) : wave == 1 ? (x < 0.5f ? 1.f : -1.f) * 0.5f : 2.f * x - 1.f;
            // A 5 ms linear rise avoids a click at the start. With decay 60, the level after 0.08
            // s is about exp(-4.8), under 1%.
            float env = std::min(1.f, t / 0.005f) * std::exp(-t * decay);
            s[a + i] += v * amp * env;
        }
    }
    void Noise(float start, float len, float amp, float decay, uint32_t seed = 1) {
        size_t a = static_cast<size_t>(start * kRate), n = static_cast<size_t>(len * kRate);
        uint32_t r = seed;
        float lp = 0;
        for (size_t i = 0; i < n && a + i < s.size(); ++i) {
            // The generator relies on unsigned wraparound, and a given seed always yields the same
            // noise. The top 24 bits are then mapped to -1..1.
            r = r * 1664525u + 1013904223u;
            float v = (static_cast<float>(r >> 8) / 8388608.f) - 1.f;
            // One-pole low-pass: each sample moves 30% of the way to the new value, which softens
            // the hiss.
            lp += (v - lp) * 0.3f;
            float t = static_cast<float>(i) / kRate;
            s[a + i] += lp * amp * std::exp(-t * decay);
        }
    }
    std::vector<int16_t> Pcm() const {
        std::vector<int16_t> out(s.size());
        // Mixed tones can exceed 1, so they are clamped before scaling; otherwise the cast could
        // overflow int16.
        for (size_t i = 0; i < s.size(); ++i) out[i] = static_cast<int16_t>(std::clamp(s[i], -1.f, 1.f) * 30000.f);
        return out;
    }
};

}  // namespace

AudioClip::~AudioClip() {
    // The chunk points into samples_, so it is released here, before the members are destroyed.
    // Once the device is closed the mixer is no longer called.
    if (chunk && A().open) A().mix->FreeChunk(static_cast<Mix_Chunk*>(chunk));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    c->samples_ = std::move(samples);
    return c;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(std::string name, std::string file) {
    auto c = std::make_shared<AudioClip>();
    c->name = std::move(name);
    // Nothing is read yet, so a bad file shows up only at the first samples() call.
    c->file_ = std::move(file);
    return c;
}

namespace {

// The file's samples in the mixer's format; converted only when the file has another one.
bool ReadWav(const std::string& file, std::vector<int16_t>& out) {
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &buf, &len)) return false;
    bool ok = false;
    SDL_AudioCVT cvt;
    // Returns 0 when the format already matches, 1 when conversion is needed and a negative value
    // when it is impossible.
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 1, kRate) >= 0) {
        cvt.len = static_cast<int>(len);
        // SDL converts in place and the data may grow on the way, so the buffer needs len *
        // len_mult bytes.
        std::vector<Uint8> data(static_cast<size_t>(len) * std::max(1, cvt.len_mult));
        std::copy(buf, buf + len, data.begin());
        cvt.buf = data.data();
        if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
            int outLen = cvt.needed ? cvt.len_cvt : static_cast<int>(len);
            // Lengths are in bytes, two per sample.
            out.resize(static_cast<size_t>(outLen) / 2);
            std::memcpy(out.data(), data.data(), out.size() * 2);
            ok = true;
        }
    }
    SDL_FreeWAV(buf);
    return ok;
}

}  // namespace

// Loads on first call. file_ is cleared before reading, so a failed read is not repeated. The
// fallback is the synthesized sound of the same name; without one the samples stay empty and the
// clip is silent.
const std::vector<int16_t>& AudioClip::samples() const {
    if (!file_.empty()) {
        const std::string file = std::move(file_);
        file_.clear();
        if (!ReadWav(file, samples_)) {
            Log::Warning("Sound file " + file + " cannot be read: " + SDL_GetError());
            if (AudioClipPtr synth = AudioClips::Synthesize(name)) samples_ = synth->samples();
        }
    }
    return samples_;
}

namespace AudioClips {

// Returns null for a name it has no recipe for.
AudioClipPtr Synthesize(const std::string& name) {
    auto make = [&](Synth& sy) { return AudioClip::FromSamples(name, sy.Pcm()); };
    if (name == "click") {
        Synth sy(0.08f);
        sy.Tone(0, 0.08f, 1400, 900, 0.5f, 60);
        return make(sy);
    }
    if (name == "hit") {
        Synth sy(0.18f);
        sy.Noise(0, 0.18f, 0.7f, 25);
        sy.Tone(0, 0.12f, 220, 90, 0.5f, 30);
        return make(sy);
    }
    if (name == "death") {
        Synth sy(0.5f);
        sy.Tone(0, 0.5f, 400, 80, 0.45f, 6, 2);
        sy.Noise(0, 0.3f, 0.3f, 12, 7);
        return make(sy);
    }
    if (name == "levelup" || name == "merge") {
        Synth sy(0.55f);
        float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
        // Notes start 0.1 s apart and ring for 0.25 s, so neighbours overlap; the last ends at
        // 0.55 s, exactly the buffer's length.
        for (int i = 0; i < 4; ++i) sy.Tone(i * 0.1f, 0.25f, notes[i], notes[i], 0.35f, 8);
        return make(sy);
    }
    if (name == "win") {
        Synth sy(1.2f);
        float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f, 783.99f, 1046.5f};
        for (int i = 0; i < 6; ++i) sy.Tone(i * 0.13f, 0.4f, notes[i], notes[i], 0.3f, 5, i % 2);
        return make(sy);
    }
    if (name == "lose") {
        Synth sy(1.1f);
        float notes[] = {392.f, 349.23f, 311.13f, 261.63f};
        for (int i = 0; i < 4; ++i) sy.Tone(i * 0.2f, 0.45f, notes[i], notes[i] * 0.98f, 0.32f, 4, 2);
        return make(sy);
    }
    if (name == "reward" || name == "coin") {
        Synth sy(0.35f);
        sy.Tone(0, 0.1f, 987.77f, 987.77f, 0.35f, 20);
        sy.Tone(0.07f, 0.28f, 1318.5f, 1318.5f, 0.35f, 10);
        return make(sy);
    }
    if (name == "music") {
        // A gentle four-bar loop: bass and arpeggio, 100 bpm.
        const float beat = 0.6f;
        // 16 beats of 0.6 s give 9.6 s.
        Synth sy(beat * 16);
        float roots[] = {130.81f, 110.f, 87.31f, 98.f};  // C, A, F, G
        for (int bar = 0; bar < 4; ++bar) {
            float r = roots[bar];
            for (int b = 0; b < 4; ++b) {
                float t = (bar * 4 + b) * beat;
                sy.Tone(t, beat, r, r, 0.22f, 3);
                // Chord notes as multiples of the root: octave, major third above it, fifth above
                // it, second octave. The half-beat note below is taken two steps further on, so
                // beat 0 plays arp[0], then arp[2].
                float arp[] = {r * 2.f, r * 2.52f, r * 3.f, r * 4.f};
                sy.Tone(t, beat * 0.5f, arp[b], arp[b], 0.08f, 6, 1);
                sy.Tone(t + beat * 0.5f, beat * 0.5f, arp[(b + 2) % 4], arp[(b + 2) % 4], 0.06f, 6, 1);
            }
        }
        return make(sy);
    }
    return nullptr;
}

AudioClipPtr Get(const std::string& name) {
    static std::map<std::string, AudioClipPtr> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    std::string file = Files::AssetPath("Sounds/" + name + ".wav");
    AudioClipPtr clip = Files::Exists(file) ? AudioClip::FromFile(name, file) : Synthesize(name);
    // Null results are cached too, so an unknown name is looked up only once.
    cache[name] = clip;
    return clip;
}

}  // namespace AudioClips

void SoundManager::Init(bool headless) {
    AudioState& s = A();
    if (s.init) return;
    // Set before the device is tried: a failed or headless start is not retried until Shutdown
    // clears it.
    s.init = true;
    s.oneShots = 0;
    if (headless) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("No audio device, sound is silent: ") + SDL_GetError());
        return;
    }
    std::string error;
    const MixerLibrary* mix = MixerLibrary::Open(error);
    if (!mix) {
        Log::Info("No mixer, sound is silent: " + error);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    if (mix->OpenAudio(kRate, AUDIO_S16SYS, 1, 512) != 0) {
        Log::Info(std::string("No audio device, sound is silent: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mix->AllocateChannels(kChannels);
    // Keeps automatic channel selection for one-shots from ever taking the music channel.
    mix->ReserveChannels(1);  // channel 0 plays the music
    s.mix = mix;
    s.open = true;
}

void SoundManager::Shutdown() {
    AudioState& s = A();
    if (s.open) {
        // Playback must stop before chunks are freed, as the mixer reads their samples directly.
        s.mix->HaltChannel(-1);
        // Clips keep their chunks; free them before closing the device.
        if (s.music && s.music->chunk) {
            s.mix->FreeChunk(static_cast<Mix_Chunk*>(s.music->chunk));
            s.music->chunk = nullptr;
        }
        s.open = false;
        s.mix->CloseAudio();
        s.mix = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.music.reset();
    s.init = false;
}

bool SoundManager::audible() { return A().open; }

namespace {
// Null means nothing to play: no device, no clip or no samples. The chunk is made once and borrows
// the clip's sample memory, so samples_ must not change or move afterwards.
Mix_Chunk* ChunkOf(const AudioClipPtr& clip) {
    if (!A().open || !clip || clip->samples().empty()) return nullptr;
    // The mixer only reads the samples it is given.
    if (!clip->chunk)
        clip->chunk = A().mix->QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(clip->samples().data())),
                                        static_cast<Uint32>(clip->samples().size() * sizeof(int16_t)));
    return static_cast<Mix_Chunk*>(clip->chunk);
}
}  // namespace

void SoundManager::PlayMusic(const AudioClipPtr& clip, bool loop) {
    AudioState& s = A();
    // Requesting the current clip again does not restart it. A null clip passes this test and
    // simply stops the music.
    if (s.music == clip && clip) return;
    StopMusic();
    s.music = clip;
    if (Mix_Chunk* c = ChunkOf(clip)) {
        s.mix->Volume(kMusicChannel, ToMix(s.volumes[0]));
        s.mix->PlayChannelTimed(kMusicChannel, c, loop ? -1 : 0, -1);
    }
}

void SoundManager::StopMusic() {
    // Halt comes first, because the reset may drop the last reference to samples still being
    // played.
    if (A().open) A().mix->HaltChannel(kMusicChannel);
    A().music.reset();
}

const AudioClipPtr& SoundManager::currentMusic() { return A().music; }

void SoundManager::PlayOneShot(const AudioClipPtr& clip, float volume, SoundChannel channel) {
    AudioState& s = A();
    if (!clip) return;
    // Counted before the device check, so the count also works in headless runs.
    ++s.oneShots;
    Mix_Chunk* c = ChunkOf(clip);
    if (!c) return;
    // -1 picks a free unreserved channel; if all are busy the call fails and the sound is dropped.
    int ch = s.mix->PlayChannelTimed(-1, c, 0, -1);
    if (ch < 0 || ch >= kChannels) return;
    int kind = channel == SoundChannel::Interface ? 2 : 1;
    s.channelKind[ch] = kind;
    s.channelVolume[ch] = std::clamp(volume, 0.f, 1.f);
    // The channel is known only after playback starts, so its volume is set here. A clip at 0.5
    // with its kind at 0.5 gives 32 of 128.
    s.mix->Volume(ch, ToMix(s.channelVolume[ch] * s.volumes[kind]));
}

void SoundManager::PlayOneShot(const std::string& name, float volume, SoundChannel channel) {
    PlayOneShot(AudioClips::Get(name), volume, channel);
}

void SoundManager::SetVolume(SoundChannel channel, float v) {
    AudioState& s = A();
    int k = static_cast<int>(channel);
    s.volumes[k] = std::clamp(v, 0.f, 1.f);
    if (!s.open) return;
    if (k == 0) {
        s.mix->Volume(kMusicChannel, ToMix(s.volumes[0]));
        return;
    }
    // Rescales from each channel's stored clip volume, so repeated changes do not compound.
    for (int ch = 1; ch < kChannels; ++ch)
        if (s.channelKind[ch] == k) s.mix->Volume(ch, ToMix(s.channelVolume[ch] * s.volumes[k]));
}

float SoundManager::GetVolume(SoundChannel channel) { return A().volumes[static_cast<int>(channel)]; }

int SoundManager::oneShotCount() { return A().oneShots; }

void Handheld::Vibrate() {
    ++A().vibrations;
    Log::Info("Vibrate");
}

int Handheld::vibrateCount() { return A().vibrations; }

}  // namespace platform
