// HTTPS requests validate the server's certificate: a server whose certificate the client
// cannot trust is refused, the same server with its certificate trusted is read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include <httplib.h>

#include "platform/services/desktop/HttpFetch.h"

namespace fs = std::filesystem;

// The test makes a throwaway certificate, serves one small JSON answer over TLS from a second
// thread, and fetches it twice with options that differ in nothing but the trusted certificate
// file.
TEST(HttpsFetchTest, UntrustedCertificateIsRefusedAndATrustedOneIsRead) {
    const fs::path dir = fs::temp_directory_path() / ("https-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
    // The certificate signs itself, so no authority vouches for it. The address is also given as
    // an alternative name, since the client connects by IP and checks the host against it; -nodes
    // leaves the key without a passphrase, so the server can load it unattended.
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
                             "-addext subjectAltName=IP:127.0.0.1 -keyout " + key + " -out " + cert + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0) << "the openssl command makes the test's certificate";

    httplib::SSLServer server(cert.c_str(), key.c_str());
    ASSERT_TRUE(server.is_valid());
    server.Get("/config", [](const httplib::Request&, httplib::Response& r) { r.set_content(R"({"k":1})", "application/json"); });
    // Binding before the thread starts gives a free port that is known when the URL is built;
    // listening blocks and so needs its own thread.
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread thread([&] { server.listen_after_bind(); });
    for (int i = 0; i < 500 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string url = "https://127.0.0.1:" + std::to_string(port) + "/config";

    platform::HttpOptions strict;
    strict.connectTimeoutSeconds = 2;
    strict.readTimeoutSeconds = 2;
    platform::HttpResult refused = platform::HttpGet(url, strict);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.body.empty());
    EXPECT_FALSE(refused.error.empty());

    platform::HttpOptions trusting = strict;
    trusting.caCertFile = cert;
    platform::HttpResult read = platform::HttpGet(url, trusting);
    EXPECT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.body, R"({"k":1})");

    // Stopping makes the listening call return; without it the join would wait forever.
    server.stop();
    thread.join();
    fs::remove_all(dir);
}
