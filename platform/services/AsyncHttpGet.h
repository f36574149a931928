#pragma once
// One HTTP(S) GET on a worker thread, polled from the main thread (a frame never waits on
// the network). Same client settings as HttpGet (desktop/HttpFetch.h): bounded timeouts,
// certificates and host name validated against the system's store unless a CA file is
// given, a bounded body. Unlike HttpGet it keeps the response's headers and status whatever
// the status is, and destroying it (or Abort) before it has finished stops the request:
// the socket is shut down and the answer is dropped.
//
//   platform::AsyncHttpGet get("https://example.org/");
//   while (!get.Done()) co_await platform::WaitFrame();
//   if (get.Result().ok) Use(get.Result().Header("date"));
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/desktop/HttpFetch.h"

namespace platform {

struct AsyncHttpResult {
    bool ok = false;                   // a response arrived (any status)
    int status = 0;                    // its HTTP status
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string error;                 // why no response arrived (when !ok)

    // The first header of that name (case-insensitive); empty when there is none.
    std::string Header(const std::string& name) const;
    bool HasHeader(const std::string& name) const;
};

class AsyncHttpGet {
public:
    // Starts the request at once. url: "http://host[:port]/path?query" or "https://...".
    explicit AsyncHttpGet(const std::string& url, HttpOptions options = {});
    ~AsyncHttpGet();
    AsyncHttpGet(const AsyncHttpGet&) = delete;
    AsyncHttpGet& operator=(const AsyncHttpGet&) = delete;

    bool Done() const;
    // Valid once Done() is true.
    const AsyncHttpResult& Result() const;
    // Stops a request in flight (never blocks); Done() becomes true with an error result.
    void Abort();

    // Requests started and not yet finished on their worker threads, across all of them
    // (an aborted request counts until its thread has let go of the socket).
    static int InFlight();

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace platform
