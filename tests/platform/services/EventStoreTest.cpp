// The desktop event store: typed JSON lines that survive a cut line, user properties beside
// them, and batches posted to a collector on loopback.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/services/desktop/EventStore.h"
#include "tests/support/LocalHttpServer.h"

namespace fs = std::filesystem;
using platform::EventStore;
using platform::LogLevel;

namespace {

// These tests write through an EventStore into a directory of their own and read the result back
// from its files or from a local HTTP server. Stores mostly live in inner blocks, because closing
// one ends its writing and sends waiting batches, and opening another on the same directory stands
// for the next run of the program. Log output is silenced for the length of a test, and a
// LogCapture is created before the store whose messages it must catch.
class EventStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep test runs in parallel processes out of each other's files.
        // The directory is removed but not created here, so the store has to make it.
        dir = fs::temp_directory_path() / ("eventstore-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        platform::Log::SetQuiet(true);
    }
    void TearDown() override {
        platform::Log::SetQuiet(false);
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(EventStoreTest, EventsAreTypedLinesAndACutLineCostsOnlyItself) {
    {
        EventStore store(dir.string());
        // A 64-bit and a plain int are both stored with the type "int", as the check on the params
        // below shows.
        store.LogEvent("win", {{"level", int64_t{3}}, {"adsCount", 1}});
        store.LogEvent("ad_impression", {{"ad_source", "Lumen Ads"}, {"value", 0.5}});
    }
    // A crash in the middle of a line.
    {
        // The fragment ends without a newline. The next store has to start on a new line, or
        // "lose" would be glued to the fragment and two events would be read instead of three.
        std::ofstream out(dir / "events.jsonl", std::ios::app);
        out << R"({"time":"2026-01-01T00:00:00.000Z","name":"lo)";
    }
    {
        EventStore store(dir.string());
        store.LogEvent("lose", {{"level", int64_t{4}}});
    }
    platform::StoredEvents read = platform::ReadEventStore((dir / "events.jsonl").string());
    EXPECT_EQ(read.skippedLines, 1u);
    ASSERT_EQ(read.events.size(), 3u);
    EXPECT_EQ(read.events[0]["name"], "win");
    EXPECT_EQ(read.events[0]["params"], nlohmann::json::parse(
        R"([{"name":"level","type":"int","value":3},{"name":"adsCount","type":"int","value":1}])"));
    EXPECT_EQ(read.events[1]["params"][0]["type"], "text");
    EXPECT_EQ(read.events[1]["params"][1]["type"], "double");
    EXPECT_EQ(read.events[2]["name"], "lose");
    // 24 characters are a UTC time with milliseconds: 10 for the date, the T, 12 for the time of
    // day and the Z.
    EXPECT_EQ(read.events[2]["time"].get<std::string>().size(), 24u);
}

TEST_F(EventStoreTest, UserPropertiesPersistAndADamagedFileStartsAfresh) {
    {
        EventStore store(dir.string());
        store.SetUserProperty("ml", "4");
        store.SetUserProperty("vlr", "0.0034");
    }
    {
        // The second store must load the saved properties before it writes: "ml" is replaced,
        // while "vlr", which it never sets, has to survive.
        EventStore store(dir.string());
        store.SetUserProperty("ml", "5");
    }
    auto props = nlohmann::json::parse(*platform::Files::ReadAll((dir / "user_properties.json").string()));
    EXPECT_EQ(props, nlohmann::json::parse(R"({"ml":"5","vlr":"0.0034"})"));

    ASSERT_TRUE(platform::Files::WriteAtomic((dir / "user_properties.json").string(), "{\"ml\":"));
    platform::LogCapture log;
    EventStore store(dir.string());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "user properties damaged"));
    // The file is read below while the store is still open, so a property must reach the disk
    // during the call. "vlr" is gone because nothing is salvaged from the damaged file.
    store.SetUserProperty("ml", "6");
    props = nlohmann::json::parse(*platform::Files::ReadAll((dir / "user_properties.json").string()));
    EXPECT_EQ(props, nlohmann::json::parse(R"({"ml":"6"})"));
}

TEST_F(EventStoreTest, CollectorReceivesBatchesInOrder) {
    testsupport::LocalHttpServer server;
    std::mutex mutex;
    std::vector<nlohmann::json> batches;
    server.http.Post("/collect", [&](const httplib::Request& req, httplib::Response& res) {
        // The handler runs on the server's side while the test thread goes on, so both take the
        // mutex before touching the batches.
        std::lock_guard<std::mutex> lock(mutex);
        batches.push_back(nlohmann::json::parse(req.body));
        res.status = 204;
    });
    ASSERT_TRUE(server.Start());
    platform::CollectorOptions c;
    c.url = server.Url("/collect");
    c.batchSize = 3;
    // The short flush time may send a batch before it is full, so seven events can arrive as 3, 3
    // and 1 or in smaller pieces. The checks therefore fix the largest size and the overall order,
    // not the number of batches.
    c.flushSeconds = 0.05;
    {
        EventStore store(dir.string(), c);
        for (int i = 0; i < 7; ++i) store.LogEvent("e" + std::to_string(i), {{"i", i}});
    }  // closing sends what is left
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<std::string> names;
    for (const auto& b : batches) {
        EXPECT_LE(b["events"].size(), 3u);
        for (const auto& e : b["events"]) names.push_back(e["name"]);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"e0", "e1", "e2", "e3", "e4", "e5", "e6"}));
}

TEST_F(EventStoreTest, RefusingCollectorLogsOnceAndTheLocalStoreKeepsEverything) {
    testsupport::LocalHttpServer server;
    std::atomic<int> requests{0};
    server.http.Post("/collect", [&](const httplib::Request&, httplib::Response& res) {
        ++requests;
        res.status = 500;
    });
    ASSERT_TRUE(server.Start());
    platform::CollectorOptions c;
    c.url = server.Url("/collect");
    c.batchSize = 1;
    c.flushSeconds = 0.05;
    platform::LogCapture log;
    size_t refused = 0;
    {
        EventStore store(dir.string(), c);
        for (int i = 0; i < 4; ++i) {
            store.LogEvent("e", {});
            // With a batch size of 1 an event is a batch of its own. Waiting for its refusal, at
            // most 200 times 5 ms, or about a second, before logging the next gives four separate
            // refusals, which the single warning is then measured against.
            for (int w = 0; w < 200 && store.RefusedBatches() < static_cast<size_t>(i + 1); ++w)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The count is copied out here because the store is gone after the block.
        refused = store.RefusedBatches();
    }
    EXPECT_EQ(refused, 4u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "HTTP status 500"));
    EXPECT_EQ(platform::ReadEventStore((dir / "events.jsonl").string()).events.size(), 4u);
}

}  // namespace
