// The developer data server, driven by a real HTTP client on 127.0.0.1, over the game's
// player record.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <filesystem>
#include <future>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "foundation/BaoMat.h"
#include "foundation/LocalData.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "progression/UserData.h"
#include "tests/support/GameTestFolders.h"
#include "ui/DataHostLabel.h"

using namespace Tessera;

namespace {

// Given to the server and sent by the clients. The wrong token used in Send has the same 16
// characters of length, so it has to be refused for its content.
const char* kToken = "0123456789abcdef";

// The defaults, status 0 and empty texts, stand for a request that got no HTTP reply at all, so
// such a failure cannot compare equal to a real answer.
struct Reply {
    int status = 0;
    std::string body, contentType;
    bool operator==(const Reply&) const = default;
};

enum class TokenBy { Header, Query, None, Wrong };

// Runs the data server in an engine scene and talks to it over real sockets. Requests are handled
// during engine frames, so a client has to wait on another thread while the test thread keeps
// calling Frame; Send and Pump do this together. Results are checked in three places: the HTTP
// reply, the cached player record, and the deciphered record file. The setup stores a known record
// of 1234 coins and the name "Tester" before the server starts.
class DataServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetQuiet(true);
        dir_ = testsupport::PrepareGameTestFolders("h6_dataserver");
        platform::Files::SetDataDir(dir_.string());
        platform::Device::SetUniqueIdentifierOverride("data-server-test");
        LocalData::ResetSession();
        auto user = UserData::Load();
        user->AddCoin(1234, "Test");
        user->playerName = "Tester";
        user->Save();

        DataServerOptions o;
        // Port 0 lets the system pick a free port, so the tests read the actual number from
        // server_->port().
        o.port = 0;
        o.token = kToken;
        o.maxBodyBytes = 16 * 1024;
        // Kept short so that the test with the silent client sees its connection dropped well
        // within its own five-second wait.
        o.readTimeoutSeconds = 0.5;
        server_ = CreateDataStreamServer(o);
        engine_.Frame();
        ASSERT_TRUE(server_->listening());
    }
    void TearDown() override {
        // The engine is a plain member and outlives this function, so the scene is cleared by hand
        // before the session and the folder that the server works on go away.
        engine_.scene().Clear();  // stops the listener
        LocalData::ResetSession();
        platform::Device::SetUniqueIdentifierOverride("");
        testsupport::RemoveTestFolder(dir_);
    }

    // One request from a client thread while the game's frames run (bounded).
    Reply Send(const std::string& method, const std::string& path, const std::string& body = "",
               TokenBy by = TokenBy::Header) {
        // The port is read here on the test thread and the arguments are copied, so the client
        // thread touches neither the fixture nor the server object. A method other than the four
        // named below is sent as OPTIONS.
        std::future<Reply> f = std::async(std::launch::async, [=, port = server_->port()] {
            httplib::Client cli("127.0.0.1", port);
            cli.set_read_timeout(10, 0);
            httplib::Headers h;
            if (by == TokenBy::Header) h.emplace(BaseDataStreamServer::TOKEN_HEADER, kToken);
            if (by == TokenBy::Wrong) h.emplace(BaseDataStreamServer::TOKEN_HEADER, "fedcba9876543210");
            const std::string target = by == TokenBy::Query ? path + "?token=" + kToken : path;
            httplib::Result r = method == "GET"    ? cli.Get(target.c_str(), h)
                              : method == "POST"   ? cli.Post(target.c_str(), h, body, "application/json")
                              : method == "PUT"    ? cli.Put(target.c_str(), h, body, "application/json")
                              : method == "DELETE" ? cli.Delete(target.c_str(), h)
                                                   : cli.Options(target.c_str(), h);
            Reply out;
            if (r) out = {r->status, r->body, r->get_header_value("Content-Type")};
            return out;
        });
        Pump(f);
        return f.get();
    }
    // Alternates a wait of one millisecond with one frame until the future is ready. The 20
    // seconds exceed the clients' read timeout of 10, so a client left without an answer normally
    // gives up first and the test fails on its reply instead of hanging.
    template <class F> void Pump(F& future) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (future.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready &&
               std::chrono::steady_clock::now() < deadline)
            engine_.Frame();
    }
    static std::string RecordPath() { return LocalData::GetPath(LocalData::GetKey<UserData>()); }
    // A file that cannot be read counts as empty, so comparisons fail in the test instead of
    // raising an error here.
    static std::string FileBytes(const std::string& path) { return platform::Files::ReadAll(path).value_or(""); }
    // The deciphered record file: (sequence number, JSON after the 25-character prefix).
    static std::pair<long long, std::string> RecordFile() {
        std::string text = BaoMat::GiaiMa(FileBytes(RecordPath()));
        while (!text.empty() && text.back() == '\0') text.pop_back();
        // The first 15 characters are the sequence number, the next 10 are skipped, and the JSON
        // starts at 25. A start that is not a number, or a text shorter than 25 characters, throws
        // and so fails the test.
        return {std::stoll(text.substr(0, 15)), text.substr(25)};
    }

    platform::Engine engine_;
    std::filesystem::path dir_;
    BaseDataStreamServer* server_ = nullptr;
};

TEST_F(DataServerTest, GetReturnsTheStoredJsonAndPostReplacesAndSavesIt) {
    const auto [seq, stored] = RecordFile();
    const Reply got = Send("GET", "/UserData");
    EXPECT_EQ(got, (Reply{200, stored, "text/html; charset=utf-8"}));

    // The ordered variant keeps the fields as they came; the plain json type sorts them by name,
    // and dump() could then differ from the stored text although the values agree.
    nlohmann::ordered_json changed = nlohmann::ordered_json::parse(got.body);
    changed["coin"] = 98765;
    EXPECT_EQ(Send("POST", "/UserData", changed.dump()).body, "Successfully");
    const auto [seqAfter, storedAfter] = RecordFile();
    // One accepted POST must save exactly once, which moves the number on by one.
    EXPECT_EQ(seqAfter, seq + 1);
    EXPECT_EQ(storedAfter, changed.dump());
    EXPECT_EQ(UserData::Cache()->Coin(), 98765);
    EXPECT_EQ(Send("GET", "/UserData", "", TokenBy::Query).body, changed.dump()) << "the token as a query parameter";

    // GET reloads: a change the game has not saved is not what the store holds.
    UserData::Cache()->playerName = "unsaved";
    EXPECT_EQ(Send("GET", "/UserData").body, changed.dump());
    // The GET replaced the cached record with the stored one, so the unsaved name is gone from the
    // game as well.
    EXPECT_EQ(UserData::Cache()->playerName, "Tester");

    // Text outside ASCII goes both ways unchanged (the replies are UTF-8).
    changed["playerName"] = "Trần Đức ✓";
    EXPECT_EQ(Send("POST", "/UserData", changed.dump()).body, "Successfully");
    EXPECT_EQ(Send("GET", "/UserData").body, changed.dump());
    EXPECT_EQ(UserData::Cache()->playerName, "Trần Đức ✓");

    // A posted record is a new record: fields it leaves out take their defaults.
    EXPECT_EQ(Send("POST", "/UserData", R"({"gem":5})").body, "Successfully");
    EXPECT_EQ(UserData::Cache()->Gem(), 5);
    EXPECT_EQ(UserData::Cache()->Coin(), 0);
    EXPECT_EQ(UserData::Cache()->playerName, "Unnamed");
}

TEST_F(DataServerTest, RefusedRequestsChangeNothing) {
    // Taken before the first request, so that the checks after the loop cover all the cases
    // together: file bytes, sequence number and cached coins.
    const std::string record = FileBytes(RecordPath());
    const std::string sequence = FileBytes(platform::Files::DataDir() + "/sequence");
    const std::string json = RecordFile().second;
    const int64_t coin = UserData::Cache()->Coin();
    struct Case {
        const char* name;
        std::string method, path, body;
        TokenBy by;
        std::string reply;
    };
    // The number cases sit just past their limits: 9223372036854775808 is one above the largest
    // 64-bit value, -9223372036854775809 one below the smallest, and 2147483648 one above the
    // largest 32-bit value. The oversized body is 1048576 spaces and then "{}", which is valid
    // JSON, so it is the limit of 16384 bytes that must refuse it. An unknown name is spelled out
    // for a GET, while a POST to it gets the plain "Error".
    const Case cases[] = {
        {"wrong case", "GET", "/userdata", "", TokenBy::Header, "No record type named 'userdata'"},
        {"unknown record", "GET", "/Nothing", "", TokenBy::Header, "No record type named 'Nothing'"},
        {"root", "GET", "/", "", TokenBy::Header, "Error"},
        {"root post", "POST", "/", json, TokenBy::Header, "Error"},
        {"put", "PUT", "/UserData", json, TokenBy::Header, "Error"},
        {"delete", "DELETE", "/UserData", "", TokenBy::Header, "Error"},
        {"options", "OPTIONS", "/UserData", "", TokenBy::Header, "Error"},
        {"post to no record", "POST", "/userdata", json, TokenBy::Header, "Error"},
        {"post without body", "POST", "/UserData", "", TokenBy::Header, "Error"},
        {"not JSON", "POST", "/UserData", "coin=5", TokenBy::Header, "Error"},
        {"cut short", "POST", "/UserData", json.substr(0, json.size() / 2), TokenBy::Header, "Error"},
        {"wrong type", "POST", "/UserData", R"({"coin":"many"})", TokenBy::Header, "Error"},
        {"not an object", "POST", "/UserData", "[1,2,3]", TokenBy::Header, "Error"},
        {"coins beyond 64 bits", "POST", "/UserData", R"({"coin":9223372036854775808})", TokenBy::Header, "Error"},
        {"gems below 64 bits", "POST", "/UserData", R"({"gem":-9223372036854775809})", TokenBy::Header, "Error"},
        {"level beyond 32 bits", "POST", "/UserData", R"({"level":2147483648})", TokenBy::Header, "Error"},
        {"fractional level", "POST", "/UserData", R"({"level":2.5})", TokenBy::Header, "Error"},
        {"far beyond the limit", "POST", "/UserData", std::string(1 << 20, ' ') + "{}", TokenBy::Header, "Error"},
        {"get without token", "GET", "/UserData", "", TokenBy::None, "Error"},
        {"get with wrong token", "GET", "/UserData", "", TokenBy::Wrong, "Error"},
        {"post without token", "POST", "/UserData", R"({"coin":1})", TokenBy::None, "Error"},
        {"post with wrong token", "POST", "/UserData", R"({"coin":1})", TokenBy::Wrong, "Error"},
    };
    for (const Case& c : cases) {
        const Reply r = Send(c.method, c.path, c.body, c.by);
        EXPECT_EQ(r.body, c.reply) << c.name;
        EXPECT_EQ(r.contentType, "text/html; charset=utf-8") << c.name;
    }
    EXPECT_EQ(FileBytes(RecordPath()), record);
    EXPECT_EQ(FileBytes(platform::Files::DataDir() + "/sequence"), sequence);
    EXPECT_EQ(UserData::Cache()->Coin(), coin);
}

TEST_F(DataServerTest, ASaveThatCannotBeWrittenIsNoSuccess) {
    // A folder where the record file should be: the write fails (even for root).
    std::filesystem::remove(RecordPath());
    std::filesystem::create_directory(RecordPath());
    // The body is acceptable in itself, as the same form succeeds in other tests, so "Error" here
    // comes from the failed write.
    EXPECT_EQ(Send("POST", "/UserData", R"({"gem":7})").body, "Error");
    EXPECT_TRUE(std::filesystem::is_directory(RecordPath()));
}

TEST_F(DataServerTest, RequestsAreHandledOnlyByTheGamesFrames) {
    std::future<Reply> f = std::async(std::launch::async, [port = server_->port()] {
        httplib::Client cli("127.0.0.1", port);
        cli.set_read_timeout(10, 0);
        httplib::Result r = cli.Post("/UserData", {{BaseDataStreamServer::TOKEN_HEADER, kToken}}, R"({"gem":42})",
                                     "application/json");
        return r ? Reply{r->status, r->body, ""} : Reply{};
    });
    // No frame runs: the request waits and the record stays as it was.
    EXPECT_EQ(f.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    // The setup gave the record coins but no gems, so 0 shows that the waiting request has not
    // been applied.
    EXPECT_EQ(UserData::Cache()->Gem(), 0);
    Pump(f);
    EXPECT_EQ(f.get().body, "Successfully");
    EXPECT_EQ(UserData::Cache()->Gem(), 42);
}

TEST_F(DataServerTest, ARequestTheGameDidNotReachInTimeIsWithdrawn) {
    DataServerOptions o;
    o.port = 0;
    o.token = kToken;
    // A second server beside the fixture's own, with a reply timeout far below the client's, so
    // the server is the one that ends the wait.
    o.replyTimeoutSeconds = 0.2;
    BaseDataStreamServer* impatient = CreateDataStreamServer(o);
    engine_.Frame();
    ASSERT_TRUE(impatient->listening());
    // This client runs on the test thread itself. Post blocks it, so no frame can run before the
    // reply arrives.
    httplib::Client cli("127.0.0.1", impatient->port());
    // No frame runs while the client waits: it is told "Error"...
    httplib::Result r = cli.Post("/UserData", {{BaseDataStreamServer::TOKEN_HEADER, kToken}}, R"({"gem":9})",
                                 "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body, "Error");
    // ...and the frames that follow do not apply it behind its back.
    for (int i = 0; i < 3; ++i) engine_.Frame();
    EXPECT_EQ(UserData::Cache()->Gem(), 0);
}

TEST_F(DataServerTest, ASilentClientAndManyClientsAtOnce) {
    // A bare socket that connects and sends nothing. It stays open while the other clients are
    // served, which shows that an idle connection does not hold them up.
    int silent = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(silent, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(server_->port()));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(silent, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);

    const std::string json = RecordFile().second;
    std::vector<std::future<std::string>> clients;
    // All twelve are started before the first is waited for. The frames pumped for one client also
    // run while the others wait, so later ones may be finished when their turn comes.
    for (int i = 0; i < 12; ++i) {
        clients.push_back(std::async(std::launch::async, [port = server_->port()] {
            httplib::Client cli("127.0.0.1", port);
            cli.set_read_timeout(10, 0);
            httplib::Result r = cli.Get("/UserData", {{BaseDataStreamServer::TOKEN_HEADER, kToken}});
            return r ? r->body : std::string("<no reply>");
        }));
    }
    for (auto& c : clients) {
        Pump(c);
        EXPECT_EQ(c.get(), json);
    }
    // The client that never sent a request is dropped after the read timeout.
    timeval wait{5, 0};
    // Five seconds is ten times the server's read timeout. recv returns 0 when the other end has
    // closed and -1 when this wait runs out, so the check below tells a dropped connection from
    // one left open.
    setsockopt(silent, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    char byte;
    EXPECT_EQ(recv(silent, &byte, 1, 0), 0) << "the server closed the idle connection";
    close(silent);
}

TEST_F(DataServerTest, TheAddressAndTokenAreShownAndSurviveASceneReload) {
    // The label is a component on the server's own object. The same server pointer must still be
    // found after the reload, and the last request shows that it still answers on its port with
    // the same token.
    auto* label = server_->GetComponent<DataHostLabel>();
    ASSERT_NE(label, nullptr);
    engine_.Frame();
    EXPECT_EQ(label->hostText(), "Data host: 127.0.0.1");
    EXPECT_EQ(label->tokenText(), std::string("Data token: ") + kToken);

    engine_.ReloadScene();
    for (int i = 0; i < 3; ++i) engine_.Frame();
    EXPECT_EQ(platform::FindObjectOfType<BaseDataStreamServer>(), server_);
    EXPECT_EQ(label->hostText(), "Data host: 127.0.0.1") << "the label is made again after the reload";
    EXPECT_EQ(Send("GET", "/UserData").body, RecordFile().second);
}

}  // namespace
