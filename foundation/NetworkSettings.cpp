/*
 * Supplies the default addresses from macros, each of which the build may define beforehand to
 * replace the fallback here.
 */
#include "foundation/NetworkSettings.h"

#ifndef TESSERA_TIME_HOST
#define TESSERA_TIME_HOST "https://www.google.com"
#endif
#ifndef TESSERA_LOCATION_HOST
#define TESSERA_LOCATION_HOST "http://ip-api.com"
#endif
#ifndef TESSERA_LAN_PROBE_ADDRESS
#define TESSERA_LAN_PROBE_ADDRESS "8.8.8.8"
#endif

namespace Tessera {

// Timeouts and caCertFile keep the struct's own initialisers.
NetworkSettings NetworkSettings::BuildDefaults() {
    NetworkSettings s;
    s.timeHost = TESSERA_TIME_HOST;
    s.locationHost = TESSERA_LOCATION_HOST;
    s.lanProbeAddress = TESSERA_LAN_PROBE_ADDRESS;
    return s;
}

}  // namespace Tessera
