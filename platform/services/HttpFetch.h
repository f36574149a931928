#pragma once
// One HTTP(S) GET on a worker thread, polled from the main thread (a frame never waits on
// the network). HTTPS validates the server's certificate and host name against the
// system's store unless a CA file is given. Destroying the fetch (or Abort) before it has
// finished stops the request: the socket is shut down and the answer is dropped.
//
//   platform::HttpFetch fetch("https://example.org/");
//   while (!fetch.Done()) co_await platform::WaitFrame();
//   if (fetch.Result().ok) Use(fetch.Result().Header("date"));
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct HttpFetchOptions {
    double connectTimeoutSeconds = 5.0;
    double readTimeoutSeconds = 5.0;   // per read and write on the socket
    std::string caCertFile;            // PEM file of trusted CAs; empty: the system's store
};

struct HttpFetchResult {
    bool ok = false;                   // a response arrived (any status)
    int status = 0;                    // its HTTP status
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string error;                 // why no response arrived (when !ok)

    // The first header of that name (case-insensitive); empty when there is none.
    std::string Header(const std::string& name) const;
    bool HasHeader(const std::string& name) const;
};

class HttpFetch {
public:
    // Starts the request at once. url: "http://host[:port]/path?query" or "https://...".
    explicit HttpFetch(const std::string& url, HttpFetchOptions options = {});
    ~HttpFetch();
    HttpFetch(const HttpFetch&) = delete;
    HttpFetch& operator=(const HttpFetch&) = delete;

    bool Done() const;
    // Valid once Done() is true.
    const HttpFetchResult& Result() const;
    // Stops a request in flight (never blocks); Done() becomes true with an error result.
    void Abort();

    // Requests started and not yet finished on their worker threads, across all fetches
    // (an aborted request counts until its thread has let go of the socket).
    static int InFlight();

    struct State;

private:
    std::shared_ptr<State> state_;
};

// Splits "scheme://host[:port]/path?query" into "scheme://host[:port]" and "/path?query"
// ("/" when the URL has no path). False when the URL has no http or https scheme or no host.
bool SplitUrl(const std::string& url, std::string& origin, std::string& pathAndQuery);

}  // namespace platform
