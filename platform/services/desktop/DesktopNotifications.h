#pragma once
// Local notifications on a desktop: the channels and the pending reminders kept in
// "notifications.json" in the data folder (rewritten whole, atomically, at each change),
// for a launcher or the `reminders` tool to read. The reminder that opened the game is
// named at launch (its id, as a launcher would pass it); an id the schedule does not hold
// is one log line and a normal launch. A damaged schedule file is one log line and an
// empty schedule.
//
//   {"channels":[{"id":"reminder_channel",...}],"nextId":8,
//    "pending":[{"id":1,"title":"...","body":"...","channel":"reminder_channel",
//                "deliveryTime":638712345678900000,"delivery":"2027-01-01 09:30:00","reschedule":false}]}
#include <optional>
#include <string>
#include <vector>

#include "platform/services/INotifications.h"

namespace platform {

class DesktopNotifications : public INotifications {
public:
    // path: the schedule file (the data folder's "notifications.json" when empty).
    explicit DesktopNotifications(std::string openedBy = "", std::string path = "");

    void Initialize(const std::vector<NotificationChannel>& channels, std::function<void()> done) override;
    bool Initialized() const override { return initialized_; }
    std::optional<Notification> CreateNotification() override;
    int Schedule(const Notification& notification, bool reschedule) override;
    void CancelAllNotifications() override;
    std::optional<Notification> LastRespondedNotification() const override { return opened_; }
    std::vector<PendingNotification> Pending() const override { return pending_; }
    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    const std::string& Path() const { return path_; }

    // The schedule file's content, read as the tool and a launcher read it.
    struct Schedule_ {
        std::vector<NotificationChannel> channels;
        std::vector<PendingNotification> pending;
        int nextId = 1;
        bool damaged = false;
    };
    static Schedule_ ReadSchedule(const std::string& path);
    // "yyyy-MM-dd HH:mm:ss" of a local date and time in ticks.
    static std::string DeliveryText(int64_t ticks);

private:
    bool Write();
    std::string path_, openedBy_;
    bool initialized_ = false;
    std::vector<NotificationChannel> channels_;
    std::vector<PendingNotification> pending_;
    std::optional<Notification> opened_;
    int nextId_ = 1;
};

}  // namespace platform
