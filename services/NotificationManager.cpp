/*
 * Schedules local reminders at each start and reports when the app was opened from one. Start
 * launches a routine that waits for the notification service, replaces the old reminders with a
 * new set and, if a notification opened the app, waits for the remote services to log that.
 */
#include "services/NotificationManager.h"

#include <ctime>
#include <memory>
#include <stdexcept>

#include "foundation/DateTime.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "services/ServicesManager.h"

using platform::Log;

// Shifts the UTC ticks by the zone's current offset, so the result reads as local wall time. At
// 10:00 UTC with an offset of 7200 seconds it gives 12:00.
int64_t NotificationManager::LocalNowTicks() {
    Tessera::DateTime utc = Tessera::DateTime::UtcNow();
    std::time_t t = static_cast<std::time_t>(utc.ToUnixSeconds());
    std::tm local{};
    localtime_r(&t, &local);
    return utc.AddSeconds(static_cast<double>(local.tm_gmtoff)).Ticks();
}

void NotificationManager::Start() {
    // A second Start is a programming error and throws before another routine can begin.
    if (initialized) throw std::logic_error(ALREADY_INITIALIZED);
    initialized = true;
    StartRoutine(StartUp());
}

platform::Routine NotificationManager::StartUp() {
    platform::INotifications* manager = platform::Services::Notifications();
    if (!manager) {
        Log::Warning("NotificationManager: no local-notification service; no reminders are scheduled");
        co_return;
    }
    // Shared with the service's callback, so the flag still exists if the callback comes after the
    // routine has ended.
    auto ready = std::make_shared<bool>(false);
    manager->Initialize({{REMINDER_CHANNEL_ID, REMINDER_CHANNEL_NAME, REMINDER_CHANNEL_DESCRIPTION}},
                        [ready] { *ready = true; });
    const bool* readyFlag = ready.get();
    auto isReady = [readyFlag] { return *readyFlag; };
    co_await platform::WaitUntil(isReady);

    // Read before the cancel below, so that clearing notifications cannot affect the answer.
    const std::optional<platform::Notification> openedBy = manager->LastRespondedNotification();
    // Without this every start would add another set of reminders to those already waiting.
    manager->CancelAllNotifications();
    Log::Info("NotificationManager Initialized");
    for (int days : REMINDER_DAYS) {
        co_await platform::WaitFrame();
        // Counted from the current local time: a start at 18:30 with days = 1 is due at 18:30 the
        // next day.
        const int64_t delivery = LocalNowTicks() + days * Tessera::TimeSpan::TicksPerDay;
        SendNotification(title, text, delivery, std::nullopt, false, std::nullopt, std::nullopt, std::nullopt);
    }
    if (!openedBy) co_return;
    auto servicesReady = [] {
        ServicesManager* s = ServicesManager::I();
        return s && s->ServicesInitialized();
    };
    // The event is held back until the services are up; the reminders above do not depend on them.
    co_await platform::WaitUntil(servicesReady);
    co_await platform::WaitFrame();
    Log::Info("open_app_by_notification");
    ServicesManager::LogEvent("open_app_by_notification");
}

void NotificationManager::SendNotification(const std::string& title, const std::string& body, int64_t deliveryTime,
                                           std::optional<int> badgeNumber, bool reschedule,
                                           std::optional<std::string> channelId, std::optional<std::string> smallIcon,
                                           std::optional<std::string> largeIcon) {
    platform::INotifications* manager = platform::Services::Notifications();
    if (!manager) return;
    std::optional<platform::Notification> n = manager->CreateNotification();
    if (!n) return;
    n->title = title;
    n->body = body;
    // A missing or empty channel falls back to the reminder channel, the one registered in
    // StartUp.
    n->channel = channelId && !channelId->empty() ? *channelId : REMINDER_CHANNEL_ID;
    n->deliveryTime = deliveryTime;
    n->smallIcon = std::move(smallIcon);
    n->largeIcon = std::move(largeIcon);
    if (badgeNumber) n->badgeNumber = badgeNumber;
    manager->Schedule(*n, reschedule);
}
