/*
 * Reads the ad table from JSON and tolerates damage piece by piece. Load keeps each entry that has
 * a network and an instance, and gives its other fields a fallback when they are absent or of the
 * wrong type. If no entry survives, a built-in one is added, so the list is never empty on return.
 */
#include "platform/services/desktop/AdCatalog.h"

#include <nlohmann/json.hpp>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace platform {

namespace {
// Takes exactly "#RRGGBB" in either case, else the fallback. "#FF8000" accumulates to 0xFF8000 and
// gives red 1, green 128/255, blue 0.
Color ParseColor(const std::string& hex, Color fallback) {
    if (hex.size() != 7 || hex[0] != '#') return fallback;
    unsigned v = 0;
    for (size_t i = 1; i < 7; ++i) {
        char c = hex[i];
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) return fallback;
        v = v * 16 + static_cast<unsigned>(d);
    }
    return Color{((v >> 16) & 255) / 255.f, ((v >> 8) & 255) / 255.f, (v & 255) / 255.f, 1.f};
}
}  // namespace

AdCatalog AdCatalog::Load(const std::string& path) {
    AdCatalog catalog;
    auto text = Files::ReadAll(path);
    // With exceptions off, bad JSON gives a discarded value, which is no object, so both checks
    // below skip it.
    auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (doc.is_object() && doc.value("adUnit", nlohmann::json()).is_string()) catalog.adUnit = doc["adUnit"];
    if (doc.is_object() && doc.contains("ads") && doc["ads"].is_array()) {
        for (const auto& a : doc["ads"]) {
            if (!a.is_object() || !a.value("network", nlohmann::json()).is_string() ||
                !a.value("instance", nlohmann::json()).is_string())
                continue;
            CatalogAd ad;
            ad.network = a["network"];
            ad.instance = a["instance"];
            // A negative or non-numeric revenue leaves the field empty rather than zero.
            if (a.contains("revenue") && a["revenue"].is_number() && a["revenue"].get<double>() >= 0)
                ad.revenue = a["revenue"].get<double>();
            // The type is tested first because value() throws when the key holds something other
            // than a text.
            ad.headline = a.value("headline", nlohmann::json(ad.network)).is_string() ? a.value("headline", ad.network) : ad.network;
            ad.tagline = a.value("tagline", nlohmann::json("")).is_string() ? a.value("tagline", std::string()) : "";
            ad.color = ParseColor(a.value("color", nlohmann::json("")).is_string() ? a.value("color", std::string()) : "", ad.color);
            catalog.ads.push_back(std::move(ad));
        }
    }
    // ForShow takes a remainder by ads.size(), so an empty list would divide by zero.
    if (catalog.ads.empty()) {
        Log::Warning("Ad table missing or damaged, one built-in ad is used: " + path);
        catalog.ads.push_back(CatalogAd{"Local Network", "local_rv", 0.001, "A short video", "", Color{0.3f, 0.6f, 0.9f, 1}});
    }
    return catalog;
}

AdCatalog AdCatalog::LoadDefault() { return Load(Files::AssetPath("services/ad_networks.json")); }

}  // namespace platform
