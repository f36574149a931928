// Utils: the device's public address and approximate location from an IP-geolocation service.
#include "foundation/Utils.h"
#include "platform/core/Log.h"
#include "platform/services/AsyncHttpGet.h"

namespace Tessera {

std::optional<IpAndLocationData> Utils::ipAndLocationResult;

std::string Utils::LOCATION_HOST() {
    return Network().locationHost + "/json?fields=query,status,countryCode,regionName,city,timezone,offset,currency&lang=en";
}

platform::Routine Utils::GetIpAndLocation() {
    platform::HttpOptions options;
    options.connectTimeoutSeconds = Network().connectTimeoutSeconds;
    options.readTimeoutSeconds = Network().readTimeoutSeconds;
    // Owned by the routine's frame: stopping the routine destroys it, which stops the request.
    platform::AsyncHttpGet fetch(LOCATION_HOST(), options);
    while (!fetch.Done()) co_await platform::WaitFrame();

    const platform::AsyncHttpResult& r = fetch.Result();
    if (!r.ok) {
        platform::Log::Error(r.error);
        co_return;
    }
    if (r.status < 200 || r.status >= 300) {
        platform::Log::Error("GET " + LOCATION_HOST() + ": HTTP " + std::to_string(r.status));
        co_return;
    }
    platform::Log::Info(r.body);
    IpAndLocationData data;
    bool success = false;
    try {
        JsonWrapper::FromJsonOverwrite(r.body, data);
        success = data.status == "success";
    } catch (const JsonError&) {
        success = false;  // reported below with the body
    }
    if (!success) {
        platform::Log::Error("GetLocation error" + r.body);
        co_return;
    }
    data.ip = data.query;
    ipAndLocationResult = data;
}

}  // namespace Tessera
