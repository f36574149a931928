#include "foundation/BaseDataStreamServer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

#include <httplib.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>

#include "foundation/Utils.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/LocalAddress.h"

namespace Tessera {

namespace {

constexpr const char* kContentType = "text/html; charset=utf-8";
constexpr uint16_t kProbePort = 65530;

struct Pending {
    std::string method, path, body;
    bool hasBody = false;
    std::promise<std::string> reply;
};

void SplitSeconds(double seconds, time_t& sec, time_t& usec) {
    if (!(seconds > 0)) seconds = 0.001;
    sec = static_cast<time_t>(std::floor(seconds));
    usec = static_cast<time_t>((seconds - std::floor(seconds)) * 1e6);
}

bool TokenMatches(const std::string& given, const std::string& expected) {
    return !expected.empty() && given.size() == expected.size() &&
           CRYPTO_memcmp(given.data(), expected.data(), expected.size()) == 0;
}

}  // namespace

struct BaseDataStreamServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::string token;
    std::chrono::duration<double> replyTimeout{10.0};

    std::mutex mutex;
    std::deque<std::shared_ptr<Pending>> queue;  // arrival order
    std::atomic<size_t> queued{0};               // lets an idle frame skip the lock
    bool closed = false;

    // On an I/O thread: checks the token, then hands the request to the main thread and
    // waits for its reply.
    void Serve(const httplib::Request& req, httplib::Response& res) {
        std::string reply = "Error";
        const std::string given = req.has_header(TOKEN_HEADER) ? req.get_header_value(TOKEN_HEADER)
                                                               : req.get_param_value(TOKEN_PARAMETER);
        if (TokenMatches(given, token)) {
            auto p = std::make_shared<Pending>();
            p->method = req.method;
            p->path = req.path;
            p->body = req.body;
            p->hasBody = !req.body.empty();
            std::future<std::string> answer = p->reply.get_future();
            bool accepted = false;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (!closed) {
                    queue.push_back(p);
                    queued.store(queue.size(), std::memory_order_release);
                    accepted = true;
                }
            }
            if (accepted) reply = Await(p, answer);
        }
        res.status = 200;
        res.set_content(reply, kContentType);
    }

    // The main thread's reply. When it has not even begun within the reply timeout (the game
    // stalls), the request is withdrawn, so a client told "Error" never sees it applied later.
    std::string Await(const std::shared_ptr<Pending>& p, std::future<std::string>& answer) {
        if (answer.wait_for(replyTimeout) != std::future_status::ready) {
            std::lock_guard<std::mutex> lock(mutex);
            auto it = std::find(queue.begin(), queue.end(), p);
            if (it != queue.end()) {
                queue.erase(it);
                queued.store(queue.size(), std::memory_order_release);
                return "Error";
            }
        }
        return answer.get();  // taken by the main thread: its reply comes within this frame
    }

    std::deque<std::shared_ptr<Pending>> Take() {
        std::lock_guard<std::mutex> lock(mutex);
        std::deque<std::shared_ptr<Pending>> out;
        out.swap(queue);
        queued.store(0, std::memory_order_release);
        return out;
    }
};

BaseDataStreamServer::BaseDataStreamServer() = default;

BaseDataStreamServer::~BaseDataStreamServer() { StopListening(); }

std::string BaseDataStreamServer::NewToken() {
    unsigned char bytes[8];  // 64 bits: far beyond guessing over HTTP, short enough to type
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes for the data server token");
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

bool BaseDataStreamServer::listening() const { return impl_ != nullptr; }

int BaseDataStreamServer::port() const { return impl_ ? impl_->port : 0; }

void BaseDataStreamServer::Start() {
    for (RecordTypeInfo& info : LocalData::GetAllBaseData()) allDataType[info.name] = info;
    if (allDataType.empty()) {
        platform::Log::Warning("Data server: no record types, not started");
        return;
    }
    try {
        token_ = options.token.empty() ? NewToken() : options.token;
    } catch (const std::exception& e) {
        platform::Log::Exception(e);
        return;
    }

    auto impl = std::make_unique<Impl>();
    impl->token = token_;
    impl->replyTimeout = std::chrono::duration<double>(options.replyTimeoutSeconds);
    Impl* raw = impl.get();
    httplib::Server& s = impl->server;
    const size_t threads = static_cast<size_t>(std::max(1, options.ioThreads));
    s.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    time_t sec = 0, usec = 0;
    SplitSeconds(options.readTimeoutSeconds, sec, usec);
    s.set_read_timeout(sec, usec);
    s.set_write_timeout(sec, usec);
    s.set_keep_alive_timeout(1);  // an idle kept-alive connection does not hold shutdown up
    s.set_tcp_nodelay(true);      // small replies go out at once, not after the peer's delayed ACK
    s.set_payload_max_length(options.maxBodyBytes);
    auto serve = [raw](const httplib::Request& req, httplib::Response& res) { raw->Serve(req, res); };
    for (auto route : {&httplib::Server::Get, &httplib::Server::Post, &httplib::Server::Put,
                       &httplib::Server::Delete, &httplib::Server::Patch, &httplib::Server::Options}) {
        (s.*route)(R"(.*)", serve);
    }
    // Requests the library refuses itself (a body beyond the limit, an unknown method,
    // a malformed request line) get the same reply as every other refusal.
    s.set_error_handler([](const httplib::Request&, httplib::Response& res) { res.set_content("Error", kContentType); });

    if (options.port == 0) {
        impl->port = s.bind_to_any_port(options.bindAddress);
    } else if (s.bind_to_port(options.bindAddress, options.port)) {
        impl->port = options.port;
    } else {
        impl->port = -1;
    }
    if (impl->port <= 0) {
        platform::Log::Error("Data server: cannot listen on " + options.bindAddress + ":" + std::to_string(options.port));
        return;
    }
    impl->thread = std::thread([raw] { raw->server.listen_after_bind(); });
    // stop() only reaches a server that has begun to run; the socket is bound already, so
    // this takes a moment at most.
    for (int i = 0; i < 2000 && !impl->server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    impl_ = std::move(impl);

    serverInfo_ = "Data host: " + ShownAddress();
    tokenInfo_ = "Data token: " + token_;
    platform::Log::Info(*serverInfo_ + " port " + std::to_string(impl_->port) + " token " + token_);
    platform::DontDestroyOnLoad(gameObject());
}

std::string BaseDataStreamServer::ShownAddress() {
    const std::string& bind = options.bindAddress;
    if (bind != "0.0.0.0" && !bind.empty()) return bind;
    // Every interface: show the LAN address a developer's machine would use.
    std::string probe = options.lanProbeAddress.empty() ? Utils::Network().lanProbeAddress : options.lanProbeAddress;
    std::string error;
    if (auto lan = platform::LocalAddressToward(probe, kProbePort, error)) return *lan;
    platform::Log::Error("Data server: no LAN address (" + error + "); reachable on this device at 127.0.0.1");
    return "127.0.0.1";
}

void BaseDataStreamServer::Update() {
    if (!impl_ || !runServer || impl_->queued.load(std::memory_order_acquire) == 0) return;
    for (const std::shared_ptr<Pending>& p : impl_->Take()) {
        std::string reply;
        try {
            reply = Handle(p->method, p->path, p->hasBody ? &p->body : nullptr);
        } catch (const std::exception& e) {
            platform::Log::Exception(e);
            reply = "Error";
        }
        p->reply.set_value(std::move(reply));
    }
}

std::string BaseDataStreamServer::Handle(const std::string& method, const std::string& path, const std::string* body) {
    platform::Log::Info("Data server: " + method + " " + path);  // never the query: it may hold the token
    if (path.size() <= 1) return "Error";
    const std::string name = path.substr(1);
    auto type = allDataType.find(name);
    if (method == "POST" && body) {
        if (type == allDataType.end()) return "Error";
        // The store logs a failed write instead of throwing; such a save is no success.
        std::atomic<bool> failed{false};
        std::atomic<bool>* flag = &failed;
        int sink = platform::Log::AddSink([flag](const platform::LogLine& line) {
            if (line.level == platform::LogLevel::Exception) flag->store(true);
        });
        try {
            type->second.replaceAndSave(*body);
        } catch (const std::exception& e) {
            platform::Log::Exception(e);
        }
        platform::Log::RemoveSink(sink);
        return failed.load() ? "Error" : "Successfully";
    }
    if (method == "GET") {
        if (type == allDataType.end()) return "No record type named '" + name + "'";
        try {
            type->second.reload();
            return type->second.cacheJson();
        } catch (const std::exception& e) {
            return e.what();
        }
    }
    return "Error";
}

void BaseDataStreamServer::OnDestroy() {
    runServer = false;
    StopListening();
}

void BaseDataStreamServer::StopListening() {
    if (!impl_) return;
    // Answer whatever is still waiting, refuse what comes, then close the port.
    std::deque<std::shared_ptr<Pending>> rest;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->closed = true;
        rest.swap(impl_->queue);
        impl_->queued.store(0);
    }
    for (auto& p : rest) p->reply.set_value("Error");
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
    impl_.reset();
    serverInfo_.reset();
    tokenInfo_.reset();
}

}  // namespace Tessera
