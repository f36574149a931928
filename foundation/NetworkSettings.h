#pragma once
// Where the network reads go, and how long they may take. The addresses default to the
// build settings TIME_HOST, LOCATION_HOST and LAN_PROBE_ADDRESS (CMake cache values); the
// game's launch options and the tests replace them through Utils::Network().
#include <string>

namespace Tessera {

struct NetworkSettings {
    // HTTPS origin whose responses carry a Date header, e.g. "https://www.google.com".
    std::string timeHost;
    // Origin of the IP-geolocation service, plain HTTP, e.g. "http://ip-api.com".
    std::string locationHost;
    // Public IPv4 address used only to pick the outgoing interface (see LocalAddress.h).
    std::string lanProbeAddress;
    double connectTimeoutSeconds = 5.0;
    double readTimeoutSeconds = 5.0;
    // PEM file of trusted CAs for the time request; empty: the system's store.
    std::string caCertFile;

    // The build's values.
    static NetworkSettings BuildDefaults();
};

}  // namespace Tessera
