#pragma once
// An HTTP server inside a test, on 127.0.0.1 and a free port, stopped when it goes out of
// scope. Handlers are cpp-httplib's.
//
//   LocalHttpServer server;
//   server.http.Get("/config", [](const httplib::Request&, httplib::Response& r) { r.set_content("{}", "application/json"); });
//   ASSERT_TRUE(server.Start());
//   std::string url = server.Url("/config");
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace testsupport {

class LocalHttpServer {
public:
    httplib::Server http;

    ~LocalHttpServer() { Stop(); }

    // Binds a free port on loopback and waits (at most 5 s) until the server answers.
    bool Start() {
        port_ = http.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { http.listen_after_bind(); });
        for (int i = 0; i < 500 && !http.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return http.is_running();
    }
    void Stop() {
        http.stop();
        if (thread_.joinable()) thread_.join();
    }
    int Port() const { return port_; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    int port_ = 0;
    std::thread thread_;
};

}  // namespace testsupport
