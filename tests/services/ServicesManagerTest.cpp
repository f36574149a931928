// ServicesManager: start-up, remote values from a document served on loopback, the
// one-event-per-frame queue and the revenue total.
#include "tests/services/ServicesFixture.h"

#include <atomic>

#include "platform/services/desktop/DesktopRemoteConfig.h"
#include "tests/support/LocalHttpServer.h"

using platform::LogLevel;

namespace {

class ServicesManagerTest : public ServicesFixture {
protected:
    // Remote configuration from url, with short timeouts so a silent server ends the test soon.
    void UseRemoteConfig(const std::string& source, size_t maxBytes = 1 << 20, const std::string& cachePath = "") {
        platform::HttpOptions http;
        http.connectTimeoutSeconds = 1;
        http.readTimeoutSeconds = 0.5;
        http.maxBodyBytes = maxBytes;
        // Takes effect for managers started afterwards, so each test calls this before
        // StartManagers.
        platform::Services::SetRemoteConfig(std::make_unique<platform::DesktopRemoteConfig>(source, http, cachePath));
    }
    // A new run of the game on the same data folder: the backend with its cache, then the managers.
    void RestartWithCache(const std::string& source) {
        // Reset, backend, managers, in this order: the guard would refuse the start, and the
        // managers use the backend they find when they start. StartManagers also steps one frame,
        // so values read after this call are those of a run that has just begun.
        ServicesManager::ResetForTests();
        UseRemoteConfig(source, 1 << 20, CachePath());
        StartManagers(false);
    }
    // The same path in each run of a test, which is what lets one run find what the run before
    // kept.
    std::string CachePath() const { return (dir / platform::DesktopRemoteConfig::CACHE_FILE).string(); }
    std::string WriteSource(const std::string& name, const std::string& text) {
        std::string path = (dir / name).string();
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(platform::Files::WriteAtomic(path, text));
        return path;
    }
    // The line is logged when a fetch ends, whether or not it brought a document: the failure
    // tests wait on it too. The capture must exist before the managers start, or the line could be
    // missed.
    bool FetchEnded(platform::LogCapture& log) {
        return FramesUntil([&] { return log.Contains("RemoteConfig fetch completed successfully"); });
    }
    testsupport::LocalHttpServer server;
};

TEST_F(ServicesManagerTest, ServedDocumentReachesTheReadsOnlyAfterActivation) {
    server.http.Get("/config", [](const httplib::Request&, httplib::Response& r) {
        r.set_content(R"({"reward_ratio": 2.5, "google_cmp": false, "name": "spring", "cap": 12, "ratio_text": "lots"})",
                      "application/json");
    });
    ASSERT_TRUE(server.Start());
    UseRemoteConfig(server.Url("/config"));
    platform::LogCapture log;
    StartManagers(false);
    // Before activation every read is its default.
    EXPECT_DOUBLE_EQ(UserData::REWARD_RATIO(), 1.0);
    // The served document says false, so a true here shows that nothing of it has been applied
    // yet.
    EXPECT_TRUE(ServicesManager::GetRemoteValue("google_cmp", true));

    ASSERT_TRUE(FramesUntil([&] { return services->RemoteConfigFetchCompleted(); }));
    EXPECT_TRUE(log.Contains("Remote data loaded and ready: last fetch time 20"));
    EXPECT_DOUBLE_EQ(UserData::REWARD_RATIO(), 2.5);
    EXPECT_FALSE(ServicesManager::GetRemoteValue("google_cmp", true));
    EXPECT_EQ(ServicesManager::GetRemoteValue("name", "none"), "spring");
    EXPECT_EQ(ServicesManager::GetRemoteValue("cap", int64_t{3}), 12);
    // The same number 12 can be read as an integer or as a floating-point value, without a
    // warning.
    EXPECT_DOUBLE_EQ(ServicesManager::GetRemoteValue("cap", 0.5), 12.0);
    // An absent key stays at its default after activation; a value of the wrong type too, with a line.
    EXPECT_EQ(ServicesManager::GetRemoteValue("absent", int64_t{7}), 7);
    EXPECT_DOUBLE_EQ(ServicesManager::GetRemoteValue("ratio_text", 1.5), 1.5);
    // The repeat is intended: the second read of the same bad value falls back again but adds no
    // line, so the count below stays at 1.
    EXPECT_DOUBLE_EQ(ServicesManager::GetRemoteValue("ratio_text", 1.5), 1.5);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Remote value \"ratio_text\" ignored"));
    std::vector<std::string> keys = ServicesManager::GetRemoteAllKeys();
    // Sorted so that the check does not depend on the order in which the keys are given. Reading
    // "absent" above has not added it to them.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"cap", "google_cmp", "name", "ratio_text", "reward_ratio"}));
}

TEST_F(ServicesManagerTest, BadDocumentsLeaveTheDefaultsWithOneLine) {
    // Static: the silent handler may still read it while the fixture stops the server after
    // a failed assertion has left this body.
    static std::atomic<bool> release;
    // Set on each entry, because a static keeps the true left at the end of an earlier run of this
    // test in the same process.
    release = false;
    server.http.Get("/text", [](const httplib::Request&, httplib::Response& r) { r.set_content("reward_ratio=3", "text/plain"); });
    server.http.Get("/array", [](const httplib::Request&, httplib::Response& r) { r.set_content("[1,2]", "application/json"); });
    server.http.Get("/huge", [](const httplib::Request&, httplib::Response& r) {
        // Well-formed JSON with more than 4096 bytes, so only the limit of 1024 passed below can
        // be the reason for its refusal.
        r.set_content("{\"reward_ratio\": 3, \"pad\": \"" + std::string(4096, 'x') + "\"}", "application/json");
    });
    server.http.Get("/refused", [](const httplib::Request&, httplib::Response& r) { r.status = 503; });
    server.http.Get("/silent", [&](const httplib::Request&, httplib::Response& r) {
        // Holds the answer back for at most 100 times 10 ms, about one second, which is longer
        // than the read timeout of 0.5 seconds. The release flag ends the wait sooner.
        for (int i = 0; i < 100 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The late answer would be a good one. If the ratio still reads 1.0, the timeout has done
        // its work.
        r.set_content(R"({"reward_ratio": 3})", "application/json");
    });
    ASSERT_TRUE(server.Start());
    // The path picks the handler, and the reason is the part of the warning that tells this
    // failure from the others.
    struct Case {
        const char* path;
        const char* reason;
    };
    for (const Case& c : {Case{"/text", "not a JSON object"}, Case{"/array", "not a JSON object"},
                          Case{"/huge", "larger than 1024 bytes"}, Case{"/refused", "HTTP status 503"},
                          Case{"/silent", "Remote configuration not fetched"}}) {
        SCOPED_TRACE(c.path);
        ServicesManager::ResetForTests();
        UseRemoteConfig(server.Url(c.path), 1024);
        // A new capture in each round, so the single warning expected below is counted for this
        // document alone.
        platform::LogCapture log;
        StartManagers(false);
        ASSERT_TRUE(FetchEnded(log));
        // A few frames beyond the end of the fetch, in which a wrongly accepted document would
        // still be activated.
        Frames(3);
        EXPECT_FALSE(services->RemoteConfigFetchCompleted());
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.reason));
        EXPECT_DOUBLE_EQ(UserData::REWARD_RATIO(), 1.0);
        EXPECT_TRUE(services->ServicesInitialized());  // analytics carries on
    }
    release = true;
    server.Stop();  // the silent handler reads `release`: stop before it goes
}

TEST_F(ServicesManagerTest, NoNetworkOrNoSourceGivesDefaultsAndTheGameGoesOn) {
    // The server picks a port and is destroyed at the end of the block, which leaves a port number
    // with no server of this test behind it.
    int closedPort = 0;
    {
        testsupport::LocalHttpServer gone;
        ASSERT_TRUE(gone.Start());
        closedPort = gone.Port();
    }
    for (const std::string& source : {"http://127.0.0.1:" + std::to_string(closedPort) + "/config", std::string()}) {
        SCOPED_TRACE(source);
        ServicesManager::ResetForTests();
        UseRemoteConfig(source);
        platform::LogCapture log;
        StartManagers(false);
        ASSERT_TRUE(FetchEnded(log));
        EXPECT_FALSE(services->RemoteConfigFetchCompleted());
        EXPECT_DOUBLE_EQ(UserData::REWARD_RATIO(), 1.0);
        EXPECT_TRUE(ServicesManager::GetRemoteValue("google_cmp", true));
        // Having no source configured is a normal state and logs nothing, while a source that
        // cannot be reached gives one warning.
        EXPECT_EQ(log.Count(LogLevel::Warning), source.empty() ? 0 : 1);
    }
}

TEST_F(ServicesManagerTest, FileSourceIsReadLikeAServedOne) {
    // A plain path in place of a URL: the backend reads the file, and activation follows as for a
    // served document.
    std::string path = (dir / "remote.json").string();
    ASSERT_TRUE(platform::Files::WriteAtomic(path, R"({"reward_ratio": 0.5})"));
    UseRemoteConfig(path);
    StartManagers(false);
    ASSERT_TRUE(FramesUntil([&] { return services->RemoteConfigFetchCompleted(); }));
    EXPECT_DOUBLE_EQ(UserData::REWARD_RATIO(), 0.5);
}

TEST_F(ServicesManagerTest, LastFetchedConfigurationIsActiveAtTheNextStartAndAFetchRefreshesIt) {
    // The first run has no cache to start from. Its fetch both activates the values and leaves
    // them for the next run.
    RestartWithCache(WriteSource("first.json", R"({"reward_ratio": 2, "google_cmp": false})"));
    EXPECT_DOUBLE_EQ(UserData::REWARD_RATIO(), 1.0);  // nothing kept yet: this run starts on defaults
    ASSERT_TRUE(FramesUntil([&] { return services->RemoteConfigFetchCompleted(); }));
    EXPECT_DOUBLE_EQ(UserData::REWARD_RATIO(), 2.0);

    // Next run: the kept values apply before the first frame; this run's fetch replaces them
    // for later reads and for the run after.
    RestartWithCache(WriteSource("second.json", R"({"reward_ratio": 3})"));
    // Three values are possible here: 1 would mean that the cache was ignored, 3 that the new
    // document was applied too early. Only 2 comes from the run before.
    EXPECT_DOUBLE_EQ(UserData::REWARD_RATIO(), 2.0);
    EXPECT_FALSE(ServicesManager::GetRemoteValue("google_cmp", true));
    ASSERT_TRUE(FramesUntil([&] { return services->RemoteConfigFetchCompleted(); }));
    EXPECT_DOUBLE_EQ(UserData::REWARD_RATIO(), 3.0);
    EXPECT_TRUE(ServicesManager::GetRemoteValue("google_cmp", true));  // the new document lacks the key

    // A failed fetch keeps the cache as it was.
    platform::LogCapture log;
    // This source does not exist, so the 3 read below can only come from the cache.
    RestartWithCache((dir / "missing.json").string());
    ASSERT_TRUE(FetchEnded(log));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Remote configuration not fetched"));
    EXPECT_DOUBLE_EQ(UserData::REWARD_RATIO(), 3.0);
    // One more start after the failed one: the failure must not have emptied or replaced the file.
    RestartWithCache("");
    EXPECT_DOUBLE_EQ(UserData::REWARD_RATIO(), 3.0);
}

TEST_F(ServicesManagerTest, DamagedCacheIsOneLineAndTheDefaults) {
    // The array and the bare string are valid JSON, but not objects, so parsing without an error
    // is not enough for a cache to be accepted.
    for (const char* text : {"{\"reward_ratio\": 2", "[2]", "", "\"reward_ratio\""}) {
        SCOPED_TRACE(text);
        WriteSource(platform::DesktopRemoteConfig::CACHE_FILE, text);
        // Made before the restart, since the damaged file is reported while the new run starts.
        platform::LogCapture log;
        RestartWithCache("");
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Remote configuration cache damaged, the defaults apply"));
        EXPECT_DOUBLE_EQ(UserData::REWARD_RATIO(), 1.0);
        EXPECT_TRUE(ServicesManager::GetRemoteAllKeys().empty());
    }
}

TEST_F(ServicesManagerTest, EventsWaitForTheServiceAndLeaveOnePerFrameOldestFirst) {
    UseRemoteConfig("");
    StartManagers(false);
    // The dependency answer has not come back yet: this event is dropped for good.
    ASSERT_FALSE(services->ServicesInitialized());
    // Called before the services are ready. The list of names below begins with e0, so the event
    // was not held back for later.
    ServicesManager::LogEvent("too_early");
    ASSERT_TRUE(FramesUntil([&] { return services->ServicesInitialized(); }));
    // All five are logged before the next frame, so any spacing between them comes from the queue.
    for (int i = 0; i < 5; ++i) ServicesManager::LogEvent("e" + std::to_string(i), {{"i", i}});
    Frames(10);
    ASSERT_EQ(analytics->Names(), (std::vector<std::string>{"e0", "e1", "e2", "e3", "e4"}));
    // The frame numbers must rise by exactly one: if e0 leaves in frame 20, e4 leaves in frame 24.
    for (int i = 1; i < 5; ++i) EXPECT_EQ(analytics->events[i].frame, analytics->events[i - 1].frame + 1);
    // The plain int given to LogEvent arrives as a 64-bit integer, the type the comparison needs.
    EXPECT_EQ(analytics->events[3].parameters, (AnalyticsParameters{{"i", int64_t{3}}}));
}

TEST_F(ServicesManagerTest, FailedDependencyCheckLogsOnceAndDropsEvents) {
    // Replaces only the dependency check and keeps the rest of the desktop backend, so the failed
    // answer is the one difference from a normal start.
    class Unavailable : public platform::DesktopRemoteConfig {
    public:
        Unavailable() : DesktopRemoteConfig("") {}
        void CheckAndFixDependencies(std::function<void(platform::DependencyStatus)> done) override {
            // Posted to the main thread and not called at once, so the answer arrives after the
            // asking call has returned. The lambda holds its own copy of done.
            platform::MainThread::Post([done] { done(platform::DependencyStatus::UnavailableUpdateRequired); });
        }
    };
    platform::Services::SetRemoteConfig(std::make_unique<Unavailable>());
    platform::LogCapture log;
    StartManagers(false);
    Frames(5);
    EXPECT_FALSE(services->ServicesInitialized());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string(ServicesManager::DEPENDENCIES_FAILED) + "UnavailableUpdateRequired"));
    ServicesManager::LogEvent("win");
    Frames(3);
    EXPECT_TRUE(analytics->events.empty());
    // A failed check ends the start-up there: the fetch is not even tried.
    EXPECT_FALSE(log.Contains("RemoteConfig fetch"));
}

TEST_F(ServicesManagerTest, SecondStartInTheProcessIsRefused) {
    UseRemoteConfig("");
    StartManagers(false);
    platform::LogCapture log;
    // StartManagers destroys the first engine, yet the second manager is refused, because the
    // guard belongs to the process and not to the scene. From here services points to the refused
    // manager.
    StartManagers(false);  // a new scene in the same process
    EXPECT_TRUE(log.Contains(LogLevel::Exception, ServicesManager::ALREADY_STARTED));
    Frames(5);
    EXPECT_FALSE(services->ServicesInitialized());
}

TEST_F(ServicesManagerTest, RevenueAccumulatesInSinglePrecisionAndPublishesItsPattern) {
    StartEngine();
    ServicesManager::SaveAndLogRevenue("vlr", 0.0021);
    ServicesManager::SaveAndLogRevenue("vlr", 0.0013);
    // Compared exactly, so the sum has to be formed in float. Adding in double and rounding once
    // at the end could differ in the last bit.
    EXPECT_EQ(platform::Prefs::GetFloat("vlr"), 0.0021f + 0.0013f);
    ASSERT_EQ(analytics->properties.size(), 2u);
    // Each call publishes the running total and not the amount just added: 0.0021 and then 0.0034.
    EXPECT_EQ(analytics->properties.back(), (std::pair<std::string, std::string>{"vlr", "0.0034"}));
    // The total survives a restart.
    StartEngine();
    // Adding zero publishes the stored total as it is, which shows what the new engine has read
    // back.
    ServicesManager::SaveAndLogRevenue("vlr", 0.0);
    EXPECT_EQ(analytics->properties.back().second, "0.0034");

    struct Case {
        double value;
        const char* text;
    };
    // At most five decimals, rounded, with trailing zeros dropped: 0.123456 gives 0.12346 and
    // 0.000004 gives 0. The value 12345678.25 needs more digits than a float holds, so the
    // formatting has to work in double, without an exponent or separators.
    for (const Case& c : {Case{0, "0"}, Case{1.5, "1.5"}, Case{0.000004, "0"}, Case{0.123456, "0.12346"},
                          Case{12345678.25, "12345678.25"}, Case{-0.5, "-0.5"}})
        EXPECT_EQ(ServicesManager::FormatRevenue(c.value), c.text) << c.value;
}

TEST_F(ServicesManagerTest, UserPropertiesForLevelAndAttribution) {
    StartEngine();
    ServicesManager::SetMaxLevel(12);
    // A null attribution is accepted and sets nothing: in the list below "nw" follows directly on
    // "ml".
    ServicesManager::SetMarketingInfo(nullptr);
    AttributionInfo aa;
    aa.network = "organic";
    aa.costAmount = 0.25;
    aa.costCurrency = "USD";
    ServicesManager::SetMarketingInfo(&aa);
    using P = std::pair<std::string, std::string>;
    // The whole list is compared, so order and number count as well: one property for the level,
    // then one for each of the three fields filled in.
    EXPECT_EQ(analytics->properties, (std::vector<P>{{"ml", "12"}, {"nw", "organic"}, {"ca", "0.25"}, {"cc", "USD"}}));
    // Booleans are sent as the 64-bit integers 1 and 0, the form the ad tests expect for "isWin".
    EXPECT_EQ(ServicesManager::BoolParameter("isWin", true), AnalyticsParameter("isWin", int64_t{1}));
    EXPECT_EQ(ServicesManager::BoolParameter("isWin", false), AnalyticsParameter("isWin", int64_t{0}));
}

}  // namespace
