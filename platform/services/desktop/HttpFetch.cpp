/*
 * Performs single blocking GET and JSON POST requests with cpp-httplib. Both split the URL, build
 * a fresh client from the options and pass the outcome through Finish, so failures come back as an
 * HttpResult with an error text. No client or other state is shared between calls.
 */
#include "platform/services/desktop/HttpFetch.h"

#include <httplib.h>

#include <memory>

namespace platform {

bool IsHttpUrl(const std::string& text) {
    return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
}

bool SplitUrl(const std::string& url, std::string& schemeHostPort, std::string& path) {
    if (!IsHttpUrl(url)) return false;
    size_t hostStart = url.find("://") + 3;
    size_t slash = url.find('/', hostStart);
    schemeHostPort = url.substr(0, slash);
    path = slash == std::string::npos ? "/" : url.substr(slash);
    return schemeHostPort.size() > hostStart;
}

namespace {
std::unique_ptr<httplib::Client> MakeClient(const std::string& schemeHostPort, const HttpOptions& o) {
    auto client = std::make_unique<httplib::Client>(schemeHostPort);
    // httplib takes whole seconds and microseconds separately: 2.5 becomes 2 and 500000.
    auto seconds = [](double s, time_t& sec, time_t& usec) {
        sec = static_cast<time_t>(s);
        usec = static_cast<time_t>((s - static_cast<double>(sec)) * 1e6);
    };
    time_t s = 0, us = 0;
    seconds(o.connectTimeoutSeconds, s, us);
    client->set_connection_timeout(s, us);
    seconds(o.readTimeoutSeconds, s, us);
    client->set_read_timeout(s, us);
    // Writing has no option of its own and reuses the read timeout.
    client->set_write_timeout(s, us);
    client->enable_server_certificate_verification(true);
    if (!o.caCertFile.empty()) client->set_ca_cert_path(o.caCertFile.c_str());
    // Redirects are not followed, so a 302 ends in Finish as a failure with "HTTP status 302".
    client->set_follow_location(false);
    return client;
}

HttpResult Finish(const httplib::Result& res, bool tooLarge, const HttpOptions& o) {
    HttpResult out;
    // Tested before the result itself: stopping the download makes httplib report a cancelled
    // request, which would hide the real reason.
    if (tooLarge) {
        out.error = "answer larger than " + std::to_string(o.maxBodyBytes) + " bytes";
        return out;
    }
    if (!res) {
        out.error = httplib::to_string(res.error());
        return out;
    }
    out.status = res->status;
    out.ok = res->status >= 200 && res->status < 300;
    if (!out.ok) out.error = "HTTP status " + std::to_string(res->status);
    return out;
}
}  // namespace

HttpResult HttpGet(const std::string& url, const HttpOptions& o) {
    std::string base, path;
    if (!SplitUrl(url, base, path)) return HttpResult{false, 0, "", "not an http(s) URL: " + url};
    auto client = MakeClient(base, o);
    std::string body;
    bool tooLarge = false;
    auto res = client->Get(path, [&](const char* data, size_t length) {
        // Checked before appending, so the buffer never grows past the limit. A body of exactly
        // maxBodyBytes passes; returning false aborts the transfer.
        if (body.size() + length > o.maxBodyBytes) {
            tooLarge = true;
            return false;
        }
        body.append(data, length);
        return true;
    });
    HttpResult out = Finish(res, tooLarge, o);
    // The body of an error status is dropped; the caller gets only the status and the error text.
    if (out.ok) out.body = std::move(body);
    return out;
}

HttpResult HttpPostJson(const std::string& url, const std::string& body, const HttpOptions& o) {
    std::string base, path;
    if (!SplitUrl(url, base, path)) return HttpResult{false, 0, "", "not an http(s) URL: " + url};
    auto client = MakeClient(base, o);
    auto res = client->Post(path, body, "application/json");
    HttpResult out = Finish(res, false, o);
    if (out.ok && res) out.body = res->body.substr(0, o.maxBodyBytes);
    return out;
}

}  // namespace platform
