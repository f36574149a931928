// Reminders on the desktop notification backend: seven per start, the earlier ones
// cancelled, and the opening from a reminder reported once analytics is ready.
#include "tests/services/ServicesFixture.h"

#include "platform/services/desktop/DesktopNotifications.h"
#include "platform/services/desktop/DesktopRemoteConfig.h"
#include "services/NotificationManager.h"

using platform::LogLevel;

namespace {

class NotificationManagerTest : public ServicesFixture {
protected:
    void TearDown() override {
        NotificationManager::ResetForTests();
        // SetNow installs a fixed clock for the whole process, so the normal one has to be put
        // back for the tests that follow.
        Tessera::DateTime::SetClock(nullptr);
        ServicesFixture::TearDown();
    }
    // A game start: the engine, the services and the reminder manager.
    void StartGame(const std::string& openedBy = "", bool remote = true) {
        // Both managers refuse a second start in one process. Lifting the two guards lets one test
        // play several launches in a row.
        NotificationManager::ResetForTests();
        ServicesManager::ResetForTests();
        StartEngine();
        platform::Services::SetNotifications(std::make_unique<platform::DesktopNotifications>(openedBy));
        // Without a remote configuration the services do not become ready, which is how a test
        // keeps analytics from ever being available.
        platform::Services::SetRemoteConfig(remote ? std::make_unique<platform::DesktopRemoteConfig>("") : nullptr);
        services = engine->scene().Create("ServicesManager")->AddComponent<ServicesManager>();
        reminders = engine->scene().Create("NotificationManager")->AddComponent<NotificationManager>();
        // No frame has run yet, so the texts are in place before the manager starts and schedules
        // its first reminder.
        reminders->title = "Come back";
        reminders->text = "Your squad waits";
    }
    // Reads the file itself and not the backend's memory, so the checks see what a later launch
    // would find.
    std::vector<platform::PendingNotification> OnFile() {
        return platform::DesktopNotifications::ReadSchedule(platform::Files::DataPath("notifications.json")).pending;
    }
    void SetNow(Tessera::DateTime t) {
        // The clock stands still at t however many frames are stepped, so delivery times can be
        // compared exactly.
        Tessera::DateTime::SetClock([t] { return t; });
    }
    NotificationManager* reminders = nullptr;
};

TEST_F(NotificationManagerTest, TwoStartsInADayLeaveSevenRemindersFromTheSecond) {
    const Tessera::DateTime morning = Tessera::DateTime::FromUnixSeconds(1'798'000'000);
    SetNow(morning);
    StartGame();
    Frames(3);  // start, channel registered, first reminder
    EXPECT_EQ(OnFile().size(), 1u);
    Frames(1);
    EXPECT_EQ(OnFile().size(), 2u);  // one per frame
    Frames(10);
    ASSERT_EQ(OnFile().size(), 7u);

    // Nine hours later, still within the first day's reminder. The shift tells the two schedules
    // apart: a reminder left from the morning would be nine hours early.
    const Tessera::DateTime evening = morning.AddHours(9);
    SetNow(evening);
    StartGame();
    Frames(12);
    std::vector<platform::PendingNotification> pending = OnFile();
    // Seven and not fourteen, since the second start cancels what the first one left.
    ASSERT_EQ(pending.size(), 7u);
    // Delivery times are in local ticks while the clock is not. The difference is measured here,
    // so the test holds in any time zone: two hours ahead gives two hours of ticks.
    const int64_t offset = NotificationManager::LocalNowTicks() - evening.Ticks();
    const int days[] = {1, 2, 3, 5, 7, 15, 30};
    for (size_t i = 0; i < 7; ++i) {
        const platform::Notification& n = pending[i].notification;
        // Days are counted from the evening start: for i = 3 the reminder is due 5 days after it.
        EXPECT_EQ(n.deliveryTime, evening.AddDays(days[i]).Ticks() + offset) << i;
        EXPECT_EQ(n.title, "Come back");
        EXPECT_EQ(n.body, "Your squad waits");
        EXPECT_EQ(n.channel, "reminder_channel");
        EXPECT_FALSE(pending[i].reschedule);
        EXPECT_FALSE(n.badgeNumber.has_value());
    }
}

TEST_F(NotificationManagerTest, OpeningFromAReminderIsReportedOnceWhenAnalyticsIsReady) {
    StartGame();
    Frames(12);
    // The id is read before the next start, which replaces the schedule it comes from.
    const std::string id = std::to_string(OnFile()[2].notification.id);

    StartGame(id);
    platform::LogCapture log;
    ASSERT_TRUE(FramesUntil([&] { return analytics->Count("open_app_by_notification") > 0; }, 60));
    // The wait above ends at the first report. These extra frames would bring a second one to
    // light.
    Frames(30);
    EXPECT_EQ(analytics->Count("open_app_by_notification"), 1);
    EXPECT_TRUE(analytics->events.back().parameters.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "open_app_by_notification"));
    EXPECT_EQ(OnFile().size(), 7u);
}

TEST_F(NotificationManagerTest, NoReportOnANormalLaunchAnUnknownReminderOrWithoutAnalytics) {
    // A null warning means that the log is not searched for one in that case.
    struct Case {
        const char* name;
        const char* openedBy;
        bool remote;
        const char* warning;
    };
    StartGame();
    Frames(12);
    // The last case keeps a pointer into this string, so it has to live as long as the loop.
    const std::string known = std::to_string(OnFile()[0].notification.id);
    for (const Case& c : {Case{"normal launch", "", true, nullptr},
                          Case{"unknown reminder", "4711", true, "(4711) is not in the schedule"},
                          Case{"analytics never ready", known.c_str(), false, nullptr}}) {
        SCOPED_TRACE(c.name);
        platform::LogCapture log;
        StartGame(c.openedBy, c.remote);
        // As many frames as the reporting test allows for the event to appear, so its absence here
        // is not just a matter of waiting too little.
        Frames(60);
        EXPECT_EQ(analytics->Count("open_app_by_notification"), 0);
        EXPECT_FALSE(log.Contains(LogLevel::Info, "open_app_by_notification"));
        if (c.warning) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
        }
        EXPECT_EQ(OnFile().size(), 7u);
    }
}

TEST_F(NotificationManagerTest, SecondStartInTheProcessIsRefused) {
    StartGame();
    Frames(12);
    platform::LogCapture log;
    // Added without ResetForTests, so the guard set by the first manager is still up.
    engine->scene().Create("Second")->AddComponent<NotificationManager>();
    Frames(12);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, NotificationManager::ALREADY_INITIALIZED));
    // The refused manager must neither add its own seven reminders nor cancel the existing ones.
    EXPECT_EQ(OnFile().size(), 7u);
}

TEST_F(NotificationManagerTest, DamagedScheduleIsOneLineAndAFreshSchedule) {
    StartEngine();  // the data folder
    // The text breaks off inside the array, as a file cut short would. StartGame builds its engine
    // on the same folder and so meets this file.
    ASSERT_TRUE(platform::Files::WriteAtomic(platform::Files::DataPath("notifications.json"), "{\"pending\": [1, {"));
    platform::LogCapture log;
    StartGame();
    Frames(12);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Reminder schedule damaged"));
    EXPECT_EQ(OnFile().size(), 7u);
}

}  // namespace
