#pragma once
// A real HTTP or HTTPS server on 127.0.0.1 (a free port) for tests of network code, with a
// throw-away self-signed certificate for the TLS case. Header-only; the test program links
// cpp-httplib and OpenSSL through the foundation library.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace testsupport {

// A key and a self-signed certificate for 127.0.0.1 (an IP subject name, usable as its
// own trust anchor), valid for an hour.
struct TestCertificate {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;

    TestCertificate() {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        if (!key || !cert) throw std::runtime_error("cannot make a test key");
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        X509_set_issuer_name(cert, name);
        Extend(NID_subject_alt_name, "IP:127.0.0.1");
        Extend(NID_basic_constraints, "critical,CA:TRUE");
        if (X509_sign(cert, key, EVP_sha256()) <= 0) throw std::runtime_error("cannot sign the test certificate");
    }
    ~TestCertificate() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    // Writes the certificate as PEM (a CA file for a client that should trust it).
    void WritePem(const std::string& path) const {
        FILE* f = std::fopen(path.c_str(), "w");
        if (!f || PEM_write_X509(f, cert) != 1) throw std::runtime_error("cannot write " + path);
        std::fclose(f);
    }

private:
    void Extend(int nid, const char* value) {
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        if (!ext) throw std::runtime_error("cannot make a certificate extension");
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
};

// Serves on 127.0.0.1 from a thread of its own until destroyed.
class NetTestServer {
public:
    // Plain HTTP.
    NetTestServer() : server_(std::make_unique<httplib::Server>()) {}
    // HTTPS with the given certificate.
    explicit NetTestServer(const TestCertificate& c) : server_(std::make_unique<httplib::SSLServer>(c.cert, c.key)) {}
    ~NetTestServer() { Stop(); }

    httplib::Server& server() { return *server_; }

    // Binds a free port and starts serving; the port.
    int Start() {
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("cannot bind a test server on 127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        for (int i = 0; i < 5000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return port_;
    }
    std::string Origin(const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_);
    }
    void Stop() {
        Release();
        if (thread_.joinable()) {
            server_->stop();
            thread_.join();
        }
    }

    // For handlers that hold their answer back: blocks until Release (or the limit).
    void Hold(std::chrono::seconds limit = std::chrono::seconds(30)) {
        std::unique_lock<std::mutex> lock(mutex_);
        ++held_;
        cv_.notify_all();
        cv_.wait_for(lock, limit, [this] { return released_; });
    }
    // Waits until a handler is holding (bounded).
    bool WaitHeld(std::chrono::seconds limit = std::chrono::seconds(10)) {
        std::unique_lock<std::mutex> lock(mutex_);
        return cv_.wait_for(lock, limit, [this] { return held_ > 0; });
    }
    void Release() {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
        cv_.notify_all();
    }

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable cv_;
    int held_ = 0;
    bool released_ = false;
};

}  // namespace testsupport
