#pragma once
// Blocking HTTP/HTTPS requests for the service threads (never the main thread), on
// cpp-httplib with OpenSSL. HTTPS validates the server's certificate against the
// system's trust store (or caCertFile); a bad certificate is a failure, never ignored.
#include <cstddef>
#include <string>

namespace platform {

struct HttpOptions {
    double connectTimeoutSeconds = 3;
    double readTimeoutSeconds = 5;
    size_t maxBodyBytes = 1 << 20;  // a longer answer is cut off and reported as a failure
    std::string caCertFile;         // empty: the system's trust store
};

struct HttpResult {
    bool ok = false;     // transport worked and the status is 2xx
    int status = 0;      // 0: no answer
    std::string body;
    std::string error;   // why it failed, for one log line
};

// "http://host[:port]/path" or "https://...": true and the parts, else false.
bool SplitUrl(const std::string& url, std::string& schemeHostPort, std::string& path);
bool IsHttpUrl(const std::string& text);

HttpResult HttpGet(const std::string& url, const HttpOptions& options = {});
HttpResult HttpPostJson(const std::string& url, const std::string& body, const HttpOptions& options = {});

}  // namespace platform
