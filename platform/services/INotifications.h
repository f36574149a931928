#pragma once
// A local-notification service with channels: schedule, cancel, and tell which
// notification opened the app.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct NotificationChannel {
    std::string id, name, description;
};

struct Notification {
    int id = 0;                       // given by the service when scheduled
    std::string title, body, channel;
    int64_t deliveryTime = 0;         // local date and time as ticks (100 ns since 0001-01-01)
    std::optional<std::string> smallIcon, largeIcon;
    std::optional<int> badgeNumber;
};

struct PendingNotification {
    Notification notification;
    bool reschedule = false;
};

class INotifications {
public:
    virtual ~INotifications() = default;
    // done once the channels are registered (on the main thread).
    virtual void Initialize(const std::vector<NotificationChannel>& channels, std::function<void()> done) = 0;
    virtual bool Initialized() const = 0;
    // A fresh notification to fill in, or none when the service cannot make one.
    virtual std::optional<Notification> CreateNotification() = 0;
    // Schedules it with its pending entry's reschedule flag; the id it got, or 0 when it could
    // not be scheduled.
    virtual int Schedule(const Notification& notification, bool reschedule) = 0;
    virtual void CancelAllNotifications() = 0;
    // The notification that opened the app, if any.
    virtual std::optional<Notification> LastRespondedNotification() const = 0;
    virtual std::vector<PendingNotification> Pending() const = 0;
};

}  // namespace platform
