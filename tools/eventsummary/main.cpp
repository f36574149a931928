// eventsummary: what a stretch of play recorded in a data folder's analytics store: events
// by name, the win / lose funnel per level, rewarded videos watched, impression revenue and
// the user properties. Reads only.
//
//   eventsummary <data-folder>
#include <cstdio>
#include <iostream>
#include <string>

#include "platform/core/CommandLine.h"
#include "platform/core/Files.h"
#include "platform/services/desktop/EventSummary.h"

int main(int argc, char** argv) {
    std::string folder;
    platform::CommandLine cl("eventsummary",
                             "Summarises the analytics event store of a data folder (analytics/events.jsonl):\n"
                             "events by name, a per-level win/lose funnel, rewarded videos watched and revenue.\n"
                             "Reads only; never writes a file.");
    cl.Positional("FOLDER", folder, "the game's data folder", true);
    if (auto rc = cl.Parse(argc, argv)) return *rc;
    const std::string events = folder + "/analytics/events.jsonl";
    if (!platform::Files::Exists(events)) {
        std::fprintf(stderr, "eventsummary: no event store at %s\n", events.c_str());
        return 1;
    }
    std::cout << platform::EventSummary::Read(events, folder + "/analytics/user_properties.json").Format();
    return 0;
}
