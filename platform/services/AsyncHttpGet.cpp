/*
 * Runs one GET on a detached thread and hands its outcome to a polling owner through a shared
 * State. The constructor splits the URL, counts the request and starts Run, which builds a local
 * result, moves it into State and then sets done. Abort marks State under the mutex and stops the
 * registered client; from then on the owner is given a separate aborted result, not the one the
 * worker may still be writing. Read Result only after Done has returned true.
 */
#include "platform/services/AsyncHttpGet.h"

#include <atomic>
#include <cmath>
#include <mutex>
#include <strings.h>
#include <thread>

#include <httplib.h>
#include <openssl/x509.h>

namespace platform {

namespace {

std::atomic<int> inFlight{0};

// Splits seconds into whole seconds and microseconds: 2.5 becomes 2 and 500000. The negated test
// also catches NaN, which like zero and negatives becomes one millisecond.
void SetTimeout(double seconds, time_t& sec, time_t& usec) {
    if (!(seconds > 0)) seconds = 0.001;
    sec = static_cast<time_t>(std::floor(seconds));
    usec = static_cast<time_t>((seconds - std::floor(seconds)) * 1e6);
}

}  // namespace

// Owned jointly by the AsyncHttpGet and its worker, so it outlives whichever ends first. The mutex
// guards client, aborted and abortedResult; result is instead published by done.
struct AsyncHttpGet::State {
    std::mutex mutex;
    httplib::Client* client = nullptr;  // while the worker's request runs
    bool aborted = false;
    std::atomic<bool> done{false};
    AsyncHttpResult result;             // the worker's, readable once done
    AsyncHttpResult abortedResult;      // the main thread's, after Abort
};

namespace {

void Run(std::shared_ptr<AsyncHttpGet::State> s, std::string origin, std::string path, HttpOptions o) {
    AsyncHttpResult r;
    try {
        httplib::Client cli(origin);
        if (!cli.is_valid()) {
            r.error = "cannot make a client for " + origin;
        } else {
            time_t sec = 0, usec = 0;
            SetTimeout(o.connectTimeoutSeconds, sec, usec);
            cli.set_connection_timeout(sec, usec);
            SetTimeout(o.readTimeoutSeconds, sec, usec);
            cli.set_read_timeout(sec, usec);
            cli.set_write_timeout(sec, usec);
            cli.enable_server_certificate_verification(true);
            if (!o.caCertFile.empty()) cli.set_ca_cert_path(o.caCertFile.c_str());
            // Redirects are not followed: a 301 comes back as ok with status 301 and its own
            // headers.
            cli.set_follow_location(false);
            bool go = false;
            {
                // Checking aborted and registering the client under one lock leaves no gap: an
                // earlier Abort prevents the request, a later one finds the client to stop.
                std::lock_guard<std::mutex> lock(s->mutex);
                if (!s->aborted) {
                    s->client = &cli;
                    go = true;
                }
            }
            if (go) {
                std::string body;
                bool tooLarge = false;
                httplib::Result res = cli.Get(path.c_str(), [&](const char* data, size_t length) {
                    // Checked before appending, so body never exceeds the limit: with a limit of
                    // 10 and 8 bytes held, 2 more fit but 3 are refused.
                    if (body.size() + length > o.maxBodyBytes) {
                        tooLarge = true;
                        return false;
                    }
                    body.append(data, length);
                    return true;
                });
                {
                    // Unregistered under the lock because cli dies with this scope and Abort calls
                    // through the pointer.
                    std::lock_guard<std::mutex> lock(s->mutex);
                    s->client = nullptr;
                }
                // Tested first because refusing a chunk also makes Get fail, and its generic error
                // would hide the real reason.
                if (tooLarge) {
                    r.error = "answer larger than " + std::to_string(o.maxBodyBytes) + " bytes";
                } else if (res) {
                    r.ok = true;
                    r.status = res->status;
                    r.body = std::move(body);
                    for (const auto& [name, value] : res->headers) r.headers.emplace_back(name, value);
                } else {
                    r.error = httplib::to_string(res.error());
                    if (res.error() == httplib::Error::SSLServerVerification) {
                        r.error += std::string(": ") + X509_verify_cert_error_string(cli.get_openssl_verify_result());
                    }
                }
            } else {
                r.error = "aborted";
            }
        }
    } catch (const std::exception& e) {
        r.error = e.what();
    }
    r.error = r.ok ? std::string() : "GET " + origin + path + ": " + r.error;
    s->result = std::move(r);
    // The release store pairs with the acquire load in Done, so whoever sees true also sees the
    // complete result.
    s->done.store(true, std::memory_order_release);
    inFlight.fetch_sub(1);
}

}  // namespace

std::string AsyncHttpResult::Header(const std::string& name) const {
    for (const auto& [k, v] : headers)
        if (strcasecmp(k.c_str(), name.c_str()) == 0) return v;
    return {};
}

bool AsyncHttpResult::HasHeader(const std::string& name) const {
    for (const auto& h : headers)
        if (strcasecmp(h.first.c_str(), name.c_str()) == 0) return true;
    return false;
}

AsyncHttpGet::AsyncHttpGet(const std::string& url, HttpOptions options) : state_(std::make_shared<State>()) {
    std::string origin, path;
    if (!SplitUrl(url, origin, path)) {
        state_->result.error = "not an http or https URL: " + url;
        state_->done.store(true);
        return;
    }
    // Counted before the thread exists; otherwise a quick worker could decrement first and take
    // the count below zero.
    inFlight.fetch_add(1);
    try {
        // Detached: an abandoned request must never make the main thread wait; the thread
        // holds the shared state and ends within the timeouts.
        std::thread(Run, state_, std::move(origin), std::move(path), std::move(options)).detach();
    } catch (const std::exception& e) {
        // Run never started, so its decrement is made here, and the failure is reported as a
        // finished request.
        inFlight.fetch_sub(1);
        state_->result.error = std::string("cannot start the request thread: ") + e.what();
        state_->done.store(true);
    }
}

AsyncHttpGet::~AsyncHttpGet() {
    if (!Done()) Abort();
}

// An aborted request counts as done at once, even while its worker is still winding down.
bool AsyncHttpGet::Done() const {
    if (state_->done.load(std::memory_order_acquire)) return true;
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->aborted;
}

const AsyncHttpResult& AsyncHttpGet::Result() const {
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        if (state_->aborted) return state_->abortedResult;
    }
    return state_->result;
}

void AsyncHttpGet::Abort() {
    // A request that has already finished keeps its real result.
    if (state_->done.load(std::memory_order_acquire)) return;
    std::lock_guard<std::mutex> lock(state_->mutex);
    if (state_->aborted) return;
    state_->aborted = true;
    state_->abortedResult.error = "aborted";
    if (state_->client) state_->client->stop();
}

int AsyncHttpGet::InFlight() { return inFlight.load(); }

}  // namespace platform
