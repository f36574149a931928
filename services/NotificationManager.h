#pragma once
// Reminder notifications that bring the player back: each start of the game clears the
// reminders scheduled before and schedules seven fresh ones, 1, 2, 3, 5, 7, 15 and 30 days
// from now (one per frame), on the one "reminder_channel". When a reminder opened the game,
// "open_app_by_notification" is logged once analytics is ready.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class NotificationManager : public platform::Component {
public:
    static constexpr const char* REMINDER_CHANNEL_ID = "reminder_channel";
    static constexpr const char* REMINDER_CHANNEL_NAME = "Reminder Channel";
    static constexpr const char* REMINDER_CHANNEL_DESCRIPTION = "Reminder notifications";
    static constexpr const char* ALREADY_INITIALIZED = "NotificationsManager already initialized.";
    static constexpr int REMINDER_DAYS[] = {1, 2, 3, 5, 7, 15, 30};

    static bool Initialized() { return initialized; }
    std::string title;
    std::string text;

    // deliveryTime: local date and time in ticks.
    void SendNotification(const std::string& title, const std::string& body, int64_t deliveryTime,
                          std::optional<int> badgeNumber, bool reschedule, std::optional<std::string> channelId,
                          std::optional<std::string> smallIcon, std::optional<std::string> largeIcon);
    // The local date and time now, in ticks.
    static int64_t LocalNowTicks();
    static void ResetForTests() { initialized = false; }

    void Start() override;

private:
    platform::Routine StartUp();
    static inline bool initialized = false;
};
