#pragma once
// Developer data server: read and replace the persistent records over HTTP while the game
// runs. GET /<RecordName> answers the reloaded record's compact JSON; POST /<RecordName>
// with JSON replaces the record and saves it ("Successfully" / "Error"). Every reply is
// text/html in UTF-8 with status 200, as developer scripts expect.
//
// Safe by default: the game adds this component only when a developer launch option asks
// for it; it listens on the loopback address unless told otherwise, and every request must
// carry the per-run token (header X-Data-Token or query parameter token=...), else it gets
// "Error" and nothing is touched. Bodies beyond options.maxBodyBytes are refused.
//
// Connections are served on the listener's I/O threads, but each request is handled on the
// main thread in Update, one at a time, in arrival order, so it never overlaps game code
// that uses the same records. The component's object survives scene reloads.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "foundation/LocalData.h"
#include "platform/core/Component.h"

namespace Tessera {

struct DataServerOptions {
    std::string bindAddress = "127.0.0.1";  // "0.0.0.0": every interface (reachable from the LAN)
    int port = 8282;                        // 0: any free port (tests)
    std::string token;                      // empty: a fresh random token for this run
    size_t maxBodyBytes = 1 << 20;
    double readTimeoutSeconds = 2.0;        // a client that sends nothing is dropped after this
    double replyTimeoutSeconds = 10.0;      // how long a connection waits for the main thread
    std::string lanProbeAddress;            // empty: Utils::Network().lanProbeAddress
    int ioThreads = 4;
};

class BaseDataStreamServer : public platform::Component {
public:
    static constexpr uint16_t PORT = 8282;
    static constexpr const char* TOKEN_HEADER = "X-Data-Token";
    static constexpr const char* TOKEN_PARAMETER = "token";

    // Read when the component starts.
    DataServerOptions options;

    BaseDataStreamServer();
    ~BaseDataStreamServer() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool listening() const;
    // The port the listener is bound to; 0 when it is not listening.
    int port() const;
    const std::string& token() const { return token_; }
    // "Data host: " + the address to connect to; none until the server listens.
    const std::optional<std::string>& serverInfo() const { return serverInfo_; }
    // "Data token: " + the token; none until the server listens.
    const std::optional<std::string>& tokenInfo() const { return tokenInfo_; }

    // The reply to one request; runs on the main thread. body is null for a request without one.
    std::string Handle(const std::string& method, const std::string& path, const std::string* body);

    // A fresh token: 16 hexadecimal characters from the system's random generator.
    static std::string NewToken();

    struct Impl;

private:
    void StopListening();
    std::string ShownAddress();

    std::unique_ptr<Impl> impl_;
    std::map<std::string, RecordTypeInfo> allDataType;
    std::optional<std::string> serverInfo_, tokenInfo_;
    std::string token_;
    bool runServer = true;
};

}  // namespace Tessera
