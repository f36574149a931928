// The event-store summary on a small stretch of play written through the store itself,
// with one damaged line among it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/services/desktop/EventStore.h"
#include "platform/services/desktop/EventSummary.h"

namespace fs = std::filesystem;

// A known set of events is written through the store, which is closed so that its files are
// complete, and the summary is then checked twice: first as numbers, then as the text made from
// them. The expected values follow from the calls in the first block, so a change there needs new
// numbers below.
TEST(EventSummaryTest, CountsTheFunnelVideosAndRevenueOfAStretchOfPlay) {
    const fs::path dir = fs::temp_directory_path() / ("eventsummary-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        platform::EventStore store(dir.string());
        // Wins and losses share these parameters; the funnel groups them by the stored level.
        auto result = [&](const char* name, int64_t level) { store.LogEvent(name, {{"level", level}, {"adsCount", 0}}); };
        result("lose", 2);
        result("win", 2);
        result("win", 3);
        result("lose", 4);
        result("lose", 4);
        store.LogEvent("ad_impression", {{"ad_source", "Lumen Ads"}, {"value", 0.0021}});
        store.LogEvent("ad_impression", {{"ad_source", "Harbor Media"}, {"value", 0.0013}});
        store.LogEvent("ads_completed", {{"isWin", 1}, {"level", int64_t{3}}, {"why", "EndGameXCoin"}});
        store.LogEvent("ads_completed", {{"level", int64_t{4}}, {"why", "BuyBooster"}});
        store.LogEvent("ads_completed", {{"level", int64_t{4}}, {"why", "BuyBooster"}});
        store.SetUserProperty("ml", "4");
    }
    { std::ofstream(dir / "events.jsonl", std::ios::app) << "not json\n"; }

    platform::EventSummary s = platform::EventSummary::Read((dir / "events.jsonl").string(),
                                                            (dir / "user_properties.json").string());
    // Five results, two impressions and three completed videos make ten. The user property goes to
    // its own file, and the damaged line counts as skipped, not as an event.
    EXPECT_EQ(s.events, 10u);
    EXPECT_EQ(s.skippedLines, 1u);
    EXPECT_EQ(s.byName.at("lose"), 3u);
    ASSERT_EQ(s.funnel.size(), 3u);
    EXPECT_EQ(s.funnel.at(2).wins, 1u);
    EXPECT_EQ(s.funnel.at(2).losses, 1u);
    EXPECT_EQ(s.funnel.at(4).losses, 2u);
    EXPECT_EQ(s.adsByWhy, (std::map<std::string, size_t>{{"BuyBooster", 2}, {"EndGameXCoin", 1}}));
    EXPECT_EQ(s.impressions, 2u);
    // 0.0021 + 0.0013, compared with a tolerance because the sum is in floating point.
    EXPECT_NEAR(s.revenue, 0.0034, 1e-12);
    EXPECT_EQ(s.userProperties.at("ml"), "4");

    const std::string text = s.Format();
    // Stored levels count from 0 and the text counts from 1: level 2, with one win in two games,
    // prints as "level 3" with 50%. The three videos are the sum over both reasons.
    for (const char* line : {"events: 10", "1 unreadable line(s) skipped", "level 3: 2 played, 1 won, 1 lost (50%)",
                             "level 5: 2 played, 0 won, 2 lost (0%)", "rewarded videos watched: 3", "BuyBooster 2",
                             "ad impressions: 2, revenue 0.00340 USD", "ml = 4"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    fs::remove_all(dir);
}
