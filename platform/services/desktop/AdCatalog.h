#pragma once
// The ads the desktop rewarded-video backend plays, from assets/services/ad_networks.json:
// the network, instance name and revenue figure each impression reports, and what its card
// shows. A missing or damaged file gives one built-in ad and one log line.
#include <optional>
#include <string>
#include <vector>

#include "platform/media/Color.h"

namespace platform {

struct CatalogAd {
    std::string network, instance;
    std::optional<double> revenue;
    std::string headline, tagline;
    Color color{0.3f, 0.6f, 0.9f, 1};
};

struct AdCatalog {
    std::string adUnit = "rewarded_video";
    std::vector<CatalogAd> ads;

    static AdCatalog Load(const std::string& path);
    static AdCatalog LoadDefault();  // the authored table
    // The ad of the n-th show (the table in turn).
    const CatalogAd& ForShow(int n) const { return ads[static_cast<size_t>(n) % ads.size()]; }
};

}  // namespace platform
