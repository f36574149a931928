// The sound front: start-up volumes from the settings, the two switches, clips from the
// generated files, and silence (not a crash) for a missing file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/media/Audio.h"
#include "progression/SettingData.h"
#include "tests/support/GameTestFolders.h"
#include "ui/AudioManager.h"

using namespace platform;

namespace {

// Checks how AudioManager drives the process-wide SoundManager: start-up volumes, the two
// switches, clip loading, and what happens when a file or the audio device is missing. Each test
// gets an empty data folder, so settings stored by one test do not reach the next, and adds an
// AudioManager to a scene, usually through the fixture's helper. The checks then read
// SoundManager's volumes, current music and one-shot count. That state is static and outlives a
// test, so set-up puts the channel volumes at a known value and tear-down stops the music and
// reloads the preferences.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        dir = testsupport::PrepareGameTestFolders("audio");
        // The data folder is switched before Prefs reloads, so the preferences are read from the
        // new empty folder and not from the one used before.
        Files::SetDataDir(dir.string());
        Prefs::Reload();
        SoundManager::Init(true);
        // 0.5 is a value no test expects: a later 1 or 0 shows that AudioManager set the volume,
        // not that it was left over.
        for (SoundChannel c : {SoundChannel::Music, SoundChannel::Effects, SoundChannel::Interface}) SoundManager::SetVolume(c, 0.5f);
    }
    void TearDown() override {
        SoundManager::StopMusic();
        Prefs::Reload();
        testsupport::RemoveTestFolder(dir);
    }
    AudioManager* Start() {
        GameObject* go = engine.scene().Create("AudioManager");
        Scene::BuildScope build(engine.scene());
        auto* audio = go->AddComponent<AudioManager>();
        audio->LoadDefaultClips();
        return audio;
    }
    std::filesystem::path dir;
    Engine engine;
};

TEST_F(AudioManagerTest, StartUpPlaysTheMusicAndTakesTheVolumesFromTheSettings) {
    struct Case { bool music, sound; } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << " sound " << c.sound);
        SettingData::SetMusicEnable(c.music);
        SettingData::SetSoundEnable(c.sound);
        // A new engine for each case makes start-up run again with the two settings stored just
        // above; they must be written before the component is added.
        Engine fresh;
        GameObject* go = fresh.scene().Create("AudioManager");
        AudioManager* audio;
        {
            Scene::BuildScope build(fresh.scene());
            audio = go->AddComponent<AudioManager>();
            audio->LoadDefaultClips();
        }
        EXPECT_TRUE(audio->isInitialized);
        EXPECT_EQ(SoundManager::currentMusic(), audio->backgroundMusic);
        EXPECT_EQ(SoundManager::GetVolume(SoundChannel::Music), c.music ? 1.f : 0.f);
        EXPECT_EQ(SoundManager::GetVolume(SoundChannel::Effects), c.sound ? 1.f : 0.f);
        EXPECT_EQ(SoundManager::GetVolume(SoundChannel::Interface), c.sound ? 1.f : 0.f);
    }
}

TEST_F(AudioManagerTest, SwitchesSetTheirOwnVolumesOnly) {
    Start();
    AudioManager::SetSound(false);
    EXPECT_EQ(SoundManager::GetVolume(SoundChannel::Effects), 0.f);
    EXPECT_EQ(SoundManager::GetVolume(SoundChannel::Interface), 0.f) << "clicks go silent with the effects";
    EXPECT_EQ(SoundManager::GetVolume(SoundChannel::Music), 1.f);
    AudioManager::SetMusic(false);
    AudioManager::SetSound(true);
    EXPECT_EQ(SoundManager::GetVolume(SoundChannel::Music), 0.f);
    EXPECT_EQ(SoundManager::GetVolume(SoundChannel::Effects), 1.f);
    EXPECT_EQ(SoundManager::GetVolume(SoundChannel::Interface), 1.f);
}

TEST_F(AudioManagerTest, EveryClipComesFromTheGeneratedFilesAndRandomPicksCoverTheLists) {
    AudioManager* audio = Start();
    for (const AudioClipPtr& clip : {audio->backgroundMusic, audio->buttonClick, audio->win, audio->lose, audio->reward, audio->levelUp}) {
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->length(), 0.01f);
    }
    ASSERT_EQ(audio->hitSounds.size(), 3u);
    ASSERT_EQ(audio->dieSounds.size(), 2u);
    std::set<AudioClip*> seen;
    // With three equally likely clips, 200 draws miss one of them with a chance of about 3 x
    // (2/3)^200, roughly 2e-35, so the check does not flicker.
    for (int i = 0; i < 200; ++i) seen.insert(audio->GetRandomHitSound().get());
    EXPECT_EQ(seen.size(), 3u);
    // An emptied list must give null, not an index out of range.
    audio->dieSounds.clear();
    EXPECT_EQ(audio->GetRandomDieSound(), nullptr);

    // The count runs on across tests, so only the difference is compared.
    const int before = SoundManager::oneShotCount();
    AudioManager::PlayClick();
    AudioManager::PlaySound(audio->win, 0.5f);
    EXPECT_EQ(SoundManager::oneShotCount(), before + 2);
}

TEST_F(AudioManagerTest, MissingSoundFileIsSilentWithOneLogLine) {
    LogCapture log;
    EXPECT_EQ(AudioManager::LoadClip("no_such_sound"), nullptr);
    // The second miss of the same name must add no warning, so two calls still count 1.
    EXPECT_EQ(AudioManager::LoadClip("no_such_sound"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("Sounds/no_such_sound.wav"));
    const int before = SoundManager::oneShotCount();
    AudioManager::PlaySound(nullptr, 1.f);
    EXPECT_EQ(SoundManager::oneShotCount(), before);
}

TEST_F(AudioManagerTest, AudioDeviceThatCannotOpenLeavesTheGameSilentWithOneLine) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string because the setenv below may invalidate the pointer getenv returned.
    const std::string saved = before ? before : "";
    SoundManager::Shutdown();
    setenv("SDL_AUDIODRIVER", "no_such_audio_driver", 1);
    // Capturing starts before Init, so a line logged while the device is being opened is counted
    // too.
    LogCapture log;
    SoundManager::Init(false);
    EXPECT_FALSE(SoundManager::audible());
    AudioManager* audio = Start();
    AudioManager::PlayClick();
    AudioManager::PlaySound(audio->GetRandomHitSound(), 0.5f);
    AudioManager::SetSound(false);
    int deviceLines = 0;
    for (const LogLine& l : log.Lines()) deviceLines += l.text.find("No audio device") != std::string::npos;
    EXPECT_EQ(deviceLines, 1);
    // The checks above are all EXPECTs, so a failed one still reaches this restore and later tests
    // get their sound set-up back. The driver name must be put back before Init opens audio again.
    SoundManager::Shutdown();
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    SoundManager::Init(true);
}

}  // namespace
