#pragma once
// The IP-geolocation service's answer; field names are the JSON keys.
#include <cstdint>
#include <string>

#include "foundation/JsonWrapper.h"

namespace Tessera {

class IpAndLocationData {
public:
    std::string query;        // the public IP address the service saw
    std::string ip;           // copy of query, set after a successful answer
    std::string status;       // "success" when the lookup worked
    std::string countryCode;  // two letters
    std::string regionName;
    std::string city;
    std::string timezone;     // zone name, e.g. "Europe/Paris"
    int32_t offset = 0;       // UTC offset in seconds
    std::string currency;     // currency code

    TESSERA_FIELDS(query, ip, status, countryCode, regionName, city, timezone, offset, currency)
};

}  // namespace Tessera
