/*
 * Keeps the pending reminders in memory and mirrors them to a JSON file; it displays nothing
 * itself. Initialize loads the old schedule through ReadSchedule, takes over its reminders and
 * next id, replaces its channels with the caller's and writes the file back. Schedule and
 * CreateNotification refuse to work before that. Later changes to pending_ are followed by Write,
 * which rewrites the whole file.
 */
#include "platform/services/desktop/DesktopNotifications.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"

namespace platform {

namespace {
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// "yyyy-MM-dd HH:mm:ss" of a local date-time in ticks, for people reading the file.
std::string TicksText(int64_t ticks) {
    // The division drops fractions of a second. For example, kUnixEpochTicks + 864,000,000,000
    // gives 86,400 seconds, printed as "1970-01-02 00:00:00".
    time_t t = static_cast<time_t>((ticks - kUnixEpochTicks) / kTicksPerSecond);
    std::tm tm{};
    gmtime_r(&t, &tm);  // the ticks already are local time: no zone conversion
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &tm);
    return buffer;
}

}  // namespace

std::string DesktopNotifications::DeliveryText(int64_t ticks) { return TicksText(ticks); }

namespace {
nlohmann::ordered_json ToJson(const PendingNotification& p) {
    const Notification& n = p.notification;
    // ordered_json keeps this order of fields in the file. "delivery" is only a readable copy:
    // FromJson takes the time from "deliveryTime". Icons and badge are left out when not set.
    nlohmann::ordered_json j{{"id", n.id}, {"title", n.title}, {"body", n.body}, {"channel", n.channel},
                             {"deliveryTime", n.deliveryTime}, {"delivery", TicksText(n.deliveryTime)},
                             {"reschedule", p.reschedule}};
    if (n.smallIcon) j["smallIcon"] = *n.smallIcon;
    if (n.largeIcon) j["largeIcon"] = *n.largeIcon;
    if (n.badgeNumber) j["badge"] = *n.badgeNumber;
    return j;
}

// Only the id and the delivery time are required; without integers there the entry is refused.
// Other fields that are missing or of the wrong type become empty, unset or false.
bool FromJson(const nlohmann::json& j, PendingNotification& out) {
    if (!j.is_object() || !j.value("id", nlohmann::json()).is_number_integer() ||
        !j.value("deliveryTime", nlohmann::json()).is_number_integer())
        return false;
    Notification& n = out.notification;
    n.id = j["id"];
    n.deliveryTime = j["deliveryTime"];
    auto text = [&](const char* key) {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    n.title = text("title");
    n.body = text("body");
    n.channel = text("channel");
    if (j.contains("smallIcon") && j["smallIcon"].is_string()) n.smallIcon = j["smallIcon"].get<std::string>();
    if (j.contains("largeIcon") && j["largeIcon"].is_string()) n.largeIcon = j["largeIcon"].get<std::string>();
    if (j.contains("badge") && j["badge"].is_number_integer()) n.badgeNumber = j["badge"].get<int>();
    // The type is checked first because value() with a bool default throws when the key holds
    // something other than a boolean.
    out.reschedule = j.value("reschedule", nlohmann::json(false)).is_boolean() && j.value("reschedule", false);
    return true;
}
}  // namespace

DesktopNotifications::Schedule_ DesktopNotifications::ReadSchedule(const std::string& path) {
    Schedule_ s;
    auto text = Files::ReadAll(path);
    // A file that cannot be read gives an empty schedule and does not count as damage, as on a
    // first start.
    if (!text) return s;
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) {
        s.damaged = true;
        return s;
    }
    if (doc.contains("channels") && doc["channels"].is_array())
        for (const auto& c : doc["channels"])
            if (c.is_object() && c.value("id", nlohmann::json()).is_string())
                s.channels.push_back({c["id"], c.value("name", std::string()), c.value("description", std::string())});
    if (doc.contains("pending") && doc["pending"].is_array())
        for (const auto& p : doc["pending"]) {
            PendingNotification n;
            // One bad entry sets the damaged flag and is dropped, while the readable ones around
            // it are kept.
            if (FromJson(p, n)) s.pending.push_back(n);
            else s.damaged = true;
        }
    // The next id must lie above every id in use. With pending ids 3 and 7 and a stored nextId of
    // 5 the result is 8; a stored 12 would win, so ids already given out are not used again.
    for (const auto& p : s.pending) s.nextId = std::max(s.nextId, p.notification.id + 1);
    if (doc.contains("nextId") && doc["nextId"].is_number_integer()) s.nextId = std::max(s.nextId, doc["nextId"].get<int>());
    return s;
}

DesktopNotifications::DesktopNotifications(std::string openedBy, std::string path)
    : path_(path.empty() ? Files::DataPath("notifications.json") : std::move(path)), openedBy_(std::move(openedBy)) {}

void DesktopNotifications::Initialize(const std::vector<NotificationChannel>& channels, std::function<void()> done) {
    Schedule_ s = ReadSchedule(path_);
    if (s.damaged) Log::Warning("Reminder schedule damaged, what could not be read is dropped: " + path_);
    pending_ = std::move(s.pending);
    nextId_ = s.nextId;
    channels_ = channels;
    if (!openedBy_.empty()) {
        // Ids are compared as text, so "7" matches id 7 but "07" does not. opened_ is a copy and
        // survives a later cancel.
        for (const auto& p : pending_)
            if (std::to_string(p.notification.id) == openedBy_) opened_ = p.notification;
        if (!opened_) Log::Warning("The reminder that opened the game (" + openedBy_ + ") is not in the schedule; a normal launch");
    }
    initialized_ = true;
    Write();
    MainThread::Post([done] { if (done) done(); });
}

std::optional<Notification> DesktopNotifications::CreateNotification() {
    if (!initialized_) return std::nullopt;
    return Notification{};
}

int DesktopNotifications::Schedule(const Notification& notification, bool reschedule) {
    if (!initialized_) return 0;
    PendingNotification p{notification, reschedule};
    // The caller's id is overwritten. Ids start at 1, which leaves 0 free to mean failure. If the
    // write fails the reminder is taken back out, but its number stays used.
    p.notification.id = nextId_++;
    pending_.push_back(p);
    if (!Write()) {
        pending_.pop_back();
        return 0;
    }
    return p.notification.id;
}

void DesktopNotifications::CancelAllNotifications() {
    // nextId_ is left alone, so new reminders do not take the ids of cancelled ones.
    pending_.clear();
    Write();
}

bool DesktopNotifications::Write() {
    nlohmann::ordered_json doc;
    doc["channels"] = nlohmann::ordered_json::array();
    for (const auto& c : channels_)
        doc["channels"].push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}});
    doc["nextId"] = nextId_;
    doc["pending"] = nlohmann::ordered_json::array();
    for (const auto& p : pending_) doc["pending"].push_back(ToJson(p));
    return Files::WriteAtomic(path_, doc.dump(2));
}

}  // namespace platform
