/*
 * Condenses an event file into totals and prints them as plain text. Read makes one pass over the
 * events that ReadEventStore accepted, sorting each by its name into counters, then lays the
 * properties file over the values found in the stream. Format only reads those totals, and the
 * maps give its lists a stable key order.
 */
#include "platform/services/desktop/EventSummary.h"

#include <cstdio>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Files.h"
#include "platform/services/desktop/EventStore.h"

namespace platform {

namespace {
// Returns the value of the first parameter with this name, or null when there is none. The pointer
// refers into the event and lasts only as long as the event does.
const nlohmann::json* Param(const nlohmann::json& event, const char* name) {
    auto it = event.find("params");
    if (it == event.end() || !it->is_array()) return nullptr;
    for (const auto& p : *it)
        if (p.is_object() && p.value("name", std::string()) == name && p.contains("value")) return &p["value"];
    return nullptr;
}
}  // namespace

EventSummary EventSummary::Read(const std::string& eventsPath, const std::string& propertiesPath) {
    EventSummary s;
    StoredEvents stored = ReadEventStore(eventsPath);
    s.skippedLines = stored.skippedLines;
    for (const auto& e : stored.events) {
        const std::string name = e["name"];
        if (e.contains("time") && e["time"].is_string()) {
            // First and last mean file order; the times are not compared. Property changes count
            // here too, although they are left out of the event totals below.
            if (s.firstTime.empty()) s.firstTime = e["time"];
            s.lastTime = e["time"];
        }
        if (name == "user_property") {
            const nlohmann::json* n = Param(e, "name");
            const nlohmann::json* v = Param(e, "value");
            if (n && v && n->is_string() && v->is_string()) s.userProperties[*n] = *v;
            // Property changes are bookkeeping, so they enter neither the event total nor the
            // counts by name.
            continue;
        }
        ++s.events;
        ++s.byName[name];
        if (name == "win" || name == "lose") {
            const nlohmann::json* level = Param(e, "level");
            // A win or lose without an integer level still counts by name but has no place in the
            // funnel.
            if (level && level->is_number_integer()) {
                Level& l = s.funnel[level->get<int64_t>()];
                (name == "win" ? l.wins : l.losses) += 1;
            }
        } else if (name == "ads_completed") {
            const nlohmann::json* why = Param(e, "why");
            // A missing or non-text "why" goes under "?", so the sum over all reasons still equals
            // the number of completed ads.
            ++s.adsByWhy[why && why->is_string() ? why->get<std::string>() : "?"];
        } else if (name == "ad_impression") {
            ++s.impressions;
            const nlohmann::json* value = Param(e, "value");
            if (value && value->is_number()) s.revenue += value->get<double>();
        }
    }
    // The properties file holds the latest values even when the stream was cut.
    if (!propertiesPath.empty())
        if (auto text = Files::ReadAll(propertiesPath)) {
            // Values from the file replace those from the stream, and names found only in the
            // stream stay. A damaged file changes nothing.
            auto doc = nlohmann::json::parse(*text, nullptr, false);
            if (doc.is_object())
                for (auto it = doc.begin(); it != doc.end(); ++it)
                    if (it->is_string()) s.userProperties[it.key()] = it->get<std::string>();
        }
    return s;
}

std::string EventSummary::Format() const {
    std::ostringstream out;
    // The classic locale keeps digit grouping out of the counts, whatever global locale is set.
    out.imbue(std::locale::classic());
    out << "events: " << events;
    if (!firstTime.empty()) out << " (" << firstTime << " to " << lastTime << ")";
    if (skippedLines) out << ", " << skippedLines << " unreadable line(s) skipped";
    out << "\n\nby name:\n";
    for (const auto& [name, count] : byName) out << "  " << name << " " << count << "\n";
    out << "\nlevel funnel (level shown as index + 1):\n";
    if (funnel.empty()) out << "  no win or lose yet\n";
    for (const auto& [level, l] : funnel) {
        // Three wins and one loss at index 0 print as "level 1: 4 played, 3 won, 1 lost (75%)".
        // The zero test below avoids dividing by zero for an entry without games.
        const size_t played = l.wins + l.losses;
        char rate[32];
        std::snprintf(rate, sizeof rate, "%.0f%%", played ? 100.0 * static_cast<double>(l.wins) / static_cast<double>(played) : 0.0);
        out << "  level " << level + 1 << ": " << played << " played, " << l.wins << " won, " << l.losses << " lost (" << rate << ")\n";
    }
    // There is no separate total in the summary, so it is added up from the reasons.
    size_t ads = 0;
    for (const auto& [why, n] : adsByWhy) ads += n;
    out << "\nrewarded videos watched: " << ads << "\n";
    for (const auto& [why, n] : adsByWhy) out << "  " << why << " " << n << "\n";
    char money[64];
    std::snprintf(money, sizeof money, "%.5f", revenue);
    out << "\nad impressions: " << impressions << ", revenue " << money << " USD\n";
    if (!userProperties.empty()) {
        out << "\nuser properties:\n";
        for (const auto& [k, v] : userProperties) out << "  " << k << " = " << v << "\n";
    }
    return out.str();
}

}  // namespace platform
