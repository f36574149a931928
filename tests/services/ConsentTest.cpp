// The consent flow on the desktop consent backend: by region, through its form, with the
// answer kept across restarts, and every forced failure ending in one line and false.
#include "tests/services/ServicesFixture.h"

#include "platform/core/Device.h"
#include "platform/media/ui/Selectable.h"
#include "platform/services/desktop/ConsentFormOverlay.h"
#include "platform/services/desktop/DesktopConsent.h"
#include "platform/services/desktop/DesktopRemoteConfig.h"
#include "services/BrambleUMP.h"

using platform::LogLevel;

namespace {

class ConsentTest : public ServicesFixture {
protected:
    // The engine starts here because the consent backend keeps its answer in the data folder,
    // which comes with the engine.
    void SetUp() override {
        ServicesFixture::SetUp();
        StartEngine();
    }
    // The locale override is process-wide, so it is cleared here and does not reach the next test.
    void TearDown() override {
        platform::Device::SetLocaleOverride("");
        ServicesFixture::TearDown();
    }
    // The locale decides the region: de_DE and fr_FR fall in the set that requires consent, en_US
    // does not. forcedError names the step that is to fail.
    void UseConsent(const std::string& locale, const std::string& forcedError = "") {
        platform::Device::SetLocaleOverride(locale);
        platform::Services::SetConsent(
            std::make_unique<platform::DesktopConsent>(std::set<std::string>{"DE", "FR"}, forcedError));
    }
    // Runs the flow with a callback; the results it gave.
    std::vector<bool> Run() {
        // Shared with the callback, which may still be held by an open form after Run has
        // returned. The caller gets a copy, so an answer given later does not appear in it.
        auto results = std::make_shared<std::vector<bool>>();
        BrambleUMP::ShowConsentForm([results](bool ok) { results->push_back(ok); });
        Frames(3);
        return *results;
    }
    platform::ConsentFormOverlay* Form() { return platform::FindObjectOfType<platform::ConsentFormOverlay>(); }
};

TEST_F(ConsentTest, NotRequiredLogsTheStatusAndAsksNothing) {
    UseConsent("en_US.UTF-8");
    platform::LogCapture log;
    // The callback comes exactly once, with true: not having to ask counts as success.
    EXPECT_EQ(Run(), std::vector<bool>{true});
    EXPECT_TRUE(log.Contains(LogLevel::Info, "BrambleUMP > OnConsentInfoUpdated NotRequired"));
    EXPECT_EQ(Form(), nullptr);
}

TEST_F(ConsentTest, RequiredShowsTheFormAndTheAnswerHoldsAcrossRestarts) {
    UseConsent("de_DE.UTF-8");
    // Run is not used here, since its copy would miss the answer that arrives after the click
    // below.
    auto results = std::make_shared<std::vector<bool>>();
    BrambleUMP::ShowConsentForm([results](bool ok) { results->push_back(ok); });
    Frames(3);
    ASSERT_NE(Form(), nullptr);
    EXPECT_TRUE(results->empty());  // waits for the player
    Form()->declineButton->onClick.Invoke();
    Frames(3);
    // Declining still gives true. The callback tells that the flow came to its end, and the
    // player's choice is read from StoredAnswer.
    EXPECT_EQ(*results, std::vector<bool>{true});
    EXPECT_EQ(Form(), nullptr);
    // A stored false is different from an empty optional, which would mean that nobody has
    // answered.
    EXPECT_EQ(platform::DesktopConsent::StoredAnswer(), std::optional<bool>(false));

    StartEngine();  // a restart on the same data folder
    UseConsent("de_DE.UTF-8");
    platform::LogCapture log;
    // The locale still requires consent, but the kept answer, although a refusal, settles it
    // without a form.
    EXPECT_EQ(Run(), std::vector<bool>{true});
    EXPECT_TRUE(log.Contains("BrambleUMP > OnConsentInfoUpdated Obtained"));
    EXPECT_EQ(Form(), nullptr);
}

TEST_F(ConsentTest, EveryForcedFailureEndsInOneErrorLineAndFalse) {
    // The step is handed to UseConsent as the forced error, and the line is the one error expected
    // in the log.
    struct Case {
        const char* step;
        const char* line;
    };
    for (const Case& c : {Case{"update", "BrambleUMP > OnConsentInfoUpdated === Error: consent information could not be updated"},
                          Case{"load", "BrambleUMP > OnConsentInfoUpdated === ConsentForm load error: the consent form could not be loaded"},
                          Case{"show", "BrambleUMP > OnConsentInfoUpdated === ConsentForm load error: the consent form could not be shown"}}) {
        SCOPED_TRACE(c.step);
        UseConsent("fr_FR.UTF-8", c.step);
        platform::LogCapture log;
        // One false and not two: a failure in a late step must not call back once for the step and
        // again for the flow.
        EXPECT_EQ(Run(), std::vector<bool>{false});
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.line));
        EXPECT_EQ(Form(), nullptr);
    }
}

TEST_F(ConsentTest, AdsManagerStartsTheFlowOnlyWhenTheRemoteKeySaysSo) {
    UseConsent("de_DE.UTF-8");
    platform::Services::SetRemoteConfig(std::make_unique<platform::DesktopRemoteConfig>(""));
    // This builds a new engine, but the consent backend set above lives in Services and is still
    // the one asked.
    StartManagers();  // "google_cmp" defaults to true
    Frames(3);
    EXPECT_NE(Form(), nullptr);
}

TEST_F(ConsentTest, AdsManagerReadsTheKeyFetchedByTheRunBefore) {
    UseConsent("de_DE.UTF-8");
    // The source is what the first run fetches, the cache is what it leaves behind. Only the cache
    // is given to the second run.
    const std::string source = (dir / "remote.json").string();
    const std::string cache = (dir / platform::DesktopRemoteConfig::CACHE_FILE).string();
    ASSERT_TRUE(platform::Files::WriteAtomic(source, R"({"google_cmp": false})"));
    platform::Services::SetRemoteConfig(std::make_unique<platform::DesktopRemoteConfig>(source, platform::HttpOptions{}, cache));
    StartManagers();
    Frames(3);
    EXPECT_NE(Form(), nullptr);  // the fetch cannot end before the managers start
    // The first run has to finish its fetch, or there would be no kept value for the next one to
    // read.
    ASSERT_TRUE(FramesUntil([&] { return services->RemoteConfigFetchCompleted(); }));

    // The next run, offline: the kept "google_cmp" false holds from the start.
    ServicesManager::ResetForTests();
    platform::Services::SetRemoteConfig(std::make_unique<platform::DesktopRemoteConfig>("", platform::HttpOptions{}, cache));
    StartManagers();
    Frames(3);
    // The new engine has a scene of its own, so the first run's form is not in it, and no new one
    // may appear.
    EXPECT_EQ(Form(), nullptr);
}

}  // namespace
