// reminders: the notification channels and the pending reminders that the game scheduled
// in a data folder (notifications.json), soonest first, with the id a launcher passes back
// through --opened-by-reminder. Reads only.
//
//   reminders <data-folder>
#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/core/CommandLine.h"
#include "platform/core/Files.h"
#include "platform/services/desktop/DesktopNotifications.h"

// Turns one folder's stored schedule into a plain listing: parse the command line, read the file,
// print the channels in stored order, then the reminders sorted by delivery time.
int main(int argc, char** argv) {
    std::string folder;
    platform::CommandLine cl("reminders",
                             "Lists the pending reminders of a data folder (notifications.json), soonest first.\n"
                             "Reads only; never writes a file.");
    cl.Positional("FOLDER", folder, "the game's data folder", true);
    if (auto rc = cl.Parse(argc, argv)) return *rc;
    const std::string path = folder + "/notifications.json";
    // A missing file means nothing is scheduled, so it ends with status 0, not as an error.
    if (!platform::Files::Exists(path)) {
        std::printf("no reminders scheduled (%s does not exist)\n", path.c_str());
        return 0;
    }
    auto schedule = platform::DesktopNotifications::ReadSchedule(path);
    // Damage doesn't stop the run: the warning goes to stderr, which keeps stdout to the listing,
    // and the flag decides the exit status at the end.
    if (schedule.damaged) std::fprintf(stderr, "reminders: %s is damaged; showing what could be read\n", path.c_str());
    for (const auto& c : schedule.channels)
        std::printf("channel %s: %s (%s)\n", c.id.c_str(), c.name.c_str(), c.description.c_str());
    auto pending = schedule.pending;
    // Stable, so reminders due at the same time keep their stored order: times 30, 10, 10 come out
    // as second, third, first.
    std::stable_sort(pending.begin(), pending.end(), [](const auto& a, const auto& b) {
        return a.notification.deliveryTime < b.notification.deliveryTime;
    });
    std::printf("%zu pending reminder(s)\n", pending.size());
    for (const auto& p : pending) {
        const platform::Notification& n = p.notification;
        std::printf("  id %d  %s  [%s]  %s — %s\n", n.id, platform::DesktopNotifications::DeliveryText(n.deliveryTime).c_str(),
                    n.channel.c_str(), n.title.c_str(), n.body.c_str());
    }
    // Status 1 lets a script tell a possibly partial listing from a full one.
    return schedule.damaged ? 1 : 0;
}
