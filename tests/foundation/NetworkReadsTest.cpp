// The network clock and the IP location against real servers on 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "foundation/Utils.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/AsyncHttpGet.h"
#include "platform/services/LocalAddress.h"
#include "tests/support/NetTestServer.h"

using namespace Tessera;
using platform::LogLevel;
using testsupport::NetTestServer;

namespace {

// Adds nothing to Component; it exists so that routines have an owner to be started on and stopped
// through.
class Owner : public platform::Component {};

// Network settings and the last results are static members of Utils, shared by every test in the
// process. The fixture therefore copies the settings before changing them and writes the copy back
// afterwards, which also undoes the hosts, timeouts and certificate file that single tests set.
class NetworkReadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetQuiet(true);
        saved_ = Utils::Network();
        // Two-second limits keep a stuck request well inside the 20 seconds that Run waits, so a
        // failure is reported by the code under test and not by the loop giving up.
        Utils::Network().connectTimeoutSeconds = 2;
        Utils::Network().readTimeoutSeconds = 2;
        // Tests of failed requests expect this to be empty, so an answer left by an earlier test
        // would break them.
        Utils::ipAndLocationResult.reset();
        owner_ = engine_.scene().Create("owner")->AddComponent<Owner>();
    }
    void TearDown() override { Utils::Network() = saved_; }

    // Runs frames until the routine ends (bounded); false when it did not end.
    bool Run(platform::Routine routine) {
        platform::RoutineHandle h = owner_->StartRoutine(std::move(routine));
        // The steady clock is used so that a change of the system time can neither shorten nor
        // extend the wait.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (h.IsRunning() && std::chrono::steady_clock::now() < deadline) {
            engine_.Frame();
            // The pause gives the request and server threads time to run; frames in a tight loop
            // would only burn processor time while waiting.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return !h.IsRunning();
    }
    // A plain server whose every answer carries this Date header.
    void ServeDate(NetTestServer& s, const std::string& date) {
        // The date is captured by value because the handler runs later, after this call has
        // returned and its argument may be gone.
        s.server().Get("/", [date](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", date);
            res.set_content("ok", "text/plain");
        });
        // The route is in place before the server starts, so no request can find it missing.
        s.Start();
        Utils::Network().timeHost = s.Origin();
    }

    platform::Engine engine_;
    Owner* owner_ = nullptr;
    NetworkSettings saved_;
};

TEST(HttpDateTest, ParsesOnlyTheExactForm) {
    // The weekday is part of the check: 5 March 2024 is a Tuesday, and the refused list holds the
    // same date marked as a Wednesday.
    EXPECT_EQ(Utils::ParseHttpDate("Tue, 05 Mar 2024 14:07:09 GMT"), DateTime(2024, 3, 5, 14, 7, 9));
    EXPECT_EQ(Utils::ParseHttpDate("Thu, 29 Feb 2024 23:59:59 GMT"), DateTime(2024, 2, 29, 23, 59, 59));
    EXPECT_EQ(Utils::ParseHttpDate("Mon, 01 Jan 0001 00:00:00 GMT"), DateTime::MinValue());
    const char* refused[] = {
        "Tue, 05 Mar 2024 14:07:09 +0000",  // numeric zone
        "Tue, 5 Mar 2024 14:07:09 GMT",     // one-digit day
        "Wed, 05 Mar 2024 14:07:09 GMT",    // day name of another date
        "Tue, 05 mar 2024 14:07:09 GMT",    // month not as written
        "Tue, 05 Mar 2024 24:00:00 GMT",    // no hour 24
        "Fri, 30 Feb 2024 10:00:00 GMT",    // no such day
        "Tue, 05 Mar 2024 14:07:09 GMT ",   // trailing text
        "Tuesday, 05-Mar-24 14:07:09 GMT",  // the old long form
        "",
    };
    for (const char* text : refused) EXPECT_THROW(Utils::ParseHttpDate(text), std::invalid_argument) << text;
}

TEST(HttpDateTest, LocalTimeIsTheSameInstantShiftedByTheZone) {
    const DateTime utc(2024, 3, 5, 14, 7, 9);
    const time_t t = static_cast<time_t>(utc.ToUnixSeconds());
    std::tm local{};
    // The C library's own conversion is the reference, so the test holds in whatever zone the
    // machine uses. tm_gmtoff is in seconds east of UTC: in a zone seven hours ahead it is 25200,
    // and 14:07 is shown as 21:07.
    ASSERT_TRUE(localtime_r(&t, &local));
    const DateTime shown = Utils::ToLocalTime(utc);
    EXPECT_EQ((shown - utc).TotalSeconds(), static_cast<double>(local.tm_gmtoff));
    EXPECT_EQ(shown.Hour(), local.tm_hour);
    EXPECT_EQ(shown.Minute(), local.tm_min);
}

TEST_F(NetworkReadsTest, TimeComesFromTheDateHeader) {
    NetTestServer s;
    ServeDate(s, "Tue, 05 Mar 2024 14:07:09 GMT");
    platform::LogCapture log;
    ASSERT_TRUE(Run(Utils::GetTimeFromInternet()));
    EXPECT_EQ(Utils::internetTimeResult, DateTime(2024, 3, 5, 14, 7, 9));
    EXPECT_EQ(log.Count(LogLevel::Exception), 0);
}

TEST_F(NetworkReadsTest, ANumericZoneGivesTheMinimumAndLogsTheException) {
    NetTestServer s;
    ServeDate(s, "Tue, 05 Mar 2024 14:07:09 +0000");
    Utils::internetTimeResult = DateTime(2020, 1, 1);  // a previous read's result does not survive
    platform::LogCapture log;
    ASSERT_TRUE(Run(Utils::GetTimeFromInternet()));
    EXPECT_EQ(Utils::internetTimeResult, DateTime::MinValue());
    // The log has to quote the rejected header value, so that a server's odd date can be found
    // from the log alone.
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "+0000"));
}

TEST_F(NetworkReadsTest, AServerThatNeverAnswersTimesOutWithoutHoldingAFrame) {
    NetTestServer s;
    // The handler parks in Hold until the test calls Release, which leaves the client connected
    // but without a response.
    s.server().Get("/", [&s](const httplib::Request&, httplib::Response& res) {
        s.Hold();
        res.set_content("late", "text/plain");
    });
    s.Start();
    Utils::Network().timeHost = s.Origin();
    Utils::Network().readTimeoutSeconds = 0.3;
    platform::LogCapture log;
    // Started directly and not through Run, because the checks below have to happen while the
    // request is still open.
    platform::RoutineHandle h = owner_->StartRoutine(Utils::GetTimeFromInternet());
    // No frame has run yet, so this also shows that starting the routine is enough to send the
    // request.
    ASSERT_TRUE(s.WaitHeld());
    // The request is in flight and unanswered: frames go on, the routine keeps waiting.
    const long long before = platform::Time::frameCount();
    for (int i = 0; i < 5; ++i) engine_.Frame();
    EXPECT_EQ(platform::Time::frameCount(), before + 5);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (h.IsRunning() && std::chrono::steady_clock::now() < deadline) {
        engine_.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(h.IsRunning());
    EXPECT_EQ(Utils::internetTimeResult, DateTime::MinValue());
    // A timeout is reported once, as an exception, and the result falls back to the minimum, the
    // same outcome as for a date that cannot be parsed.
    EXPECT_EQ(log.Count(LogLevel::Exception), 1);
    // The routine has already ended by its 0.3 second limit. The handler refers to s, so it is let
    // go while s still exists.
    s.Release();
}

TEST_F(NetworkReadsTest, TlsCertificatesAreValidated) {
    testsupport::TestCertificate cert;
    NetTestServer s(cert);
    s.server().Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Date", "Tue, 05 Mar 2024 14:07:09 GMT");
        res.set_content("ok", "text/plain");
    });
    s.Start();
    Utils::Network().timeHost = s.Origin("https");

    {  // A certificate that no CA of the system's store signed: refused.
        // Each half has its own block, so this capture ends before the second read starts.
        platform::LogCapture log;
        ASSERT_TRUE(Run(Utils::GetTimeFromInternet()));
        EXPECT_EQ(Utils::internetTimeResult, DateTime::MinValue());
        EXPECT_TRUE(log.Contains(LogLevel::Exception, "certificate")) << "the reason names the certificate";
    }
    {  // The same server with its certificate trusted: the read goes through TLS.
        // The process id in the name keeps test processes running at the same time from
        // overwriting each other's certificate.
        const std::string pem = (std::filesystem::temp_directory_path() /
                                 ("h6_test_ca_" + std::to_string(::getpid()) + ".pem")).string();
        cert.WritePem(pem);
        Utils::Network().caCertFile = pem;
        ASSERT_TRUE(Run(Utils::GetTimeFromInternet()));
        EXPECT_EQ(Utils::internetTimeResult, DateTime(2024, 3, 5, 14, 7, 9));
        std::filesystem::remove(pem);
    }
}

TEST_F(NetworkReadsTest, LocationIsKeptOnlyFromASuccessfulAnswer) {
    NetTestServer s;
    // The handler holds both strings by reference: the test changes body between requests to
    // choose the next answer, and reads seenQuery only after Run has finished.
    std::string body;
    std::string seenQuery;
    s.server().Get("/json", [&](const httplib::Request& req, httplib::Response& res) {
        seenQuery = req.get_param_value("fields") + "|" + req.get_param_value("lang");
        res.set_content(body, "application/json");
    });
    s.Start();
    Utils::Network().locationHost = s.Origin();

    body = R"({"query":"203.0.113.7","status":"success","countryCode":"VN","regionName":"Hanoi",)"
           R"("city":"Hanoi","timezone":"Asia/Bangkok","offset":25200,"currency":"VND"})";
    {
        platform::LogCapture log;
        ASSERT_TRUE(Run(Utils::GetIpAndLocation()));
        // Pins the exact list of requested fields and the language; a field dropped from the query
        // would be absent from a real answer.
        EXPECT_EQ(seenQuery, "query,status,countryCode,regionName,city,timezone,offset,currency|en");
        ASSERT_TRUE(Utils::ipAndLocationResult.has_value());
        EXPECT_EQ(Utils::ipAndLocationResult->ip, "203.0.113.7");
        EXPECT_EQ(Utils::ipAndLocationResult->countryCode, "VN");
        EXPECT_EQ(Utils::ipAndLocationResult->offset, 25200);
        EXPECT_TRUE(log.Contains(LogLevel::Info, "203.0.113.7")) << "the body is logged";
    }
    struct Case { const char* name; std::string body; };
    // A missing status counts as failure just like an explicit "fail". The last case passes the
    // status check but has text where offset needs a number, so the stored result may be replaced
    // only once the whole answer has been read.
    const Case refused[] = {
        {"status fail", R"({"status":"fail","message":"private range","query":"10.0.0.1"})"},
        {"no status", R"({"query":"10.0.0.2"})"},
        {"not JSON", "<html>busy</html>"},
        {"wrong type", R"({"status":"success","query":"10.0.0.3","offset":"east"})"},
    };
    for (const Case& c : refused) {
        body = c.body;
        platform::LogCapture log;
        ASSERT_TRUE(Run(Utils::GetIpAndLocation())) << c.name;
        ASSERT_TRUE(Utils::ipAndLocationResult.has_value()) << c.name;
        EXPECT_EQ(Utils::ipAndLocationResult->ip, "203.0.113.7") << c.name << ": the previous answer stays";
        EXPECT_TRUE(log.Contains(LogLevel::Error, "GetLocation error" + c.body)) << c.name;
    }
}

TEST_F(NetworkReadsTest, AFailedLocationRequestLogsItsError) {
    NetTestServer s;
    s.server().Get("/json", [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
    s.Start();
    Utils::Network().locationHost = s.Origin();
    platform::LogCapture log;
    ASSERT_TRUE(Run(Utils::GetIpAndLocation()));
    EXPECT_FALSE(Utils::ipAndLocationResult.has_value());
    // A failed location request is logged at Error level, whereas a failed time read is logged as
    // an exception.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "HTTP 503"));

    s.Stop();  // nothing listens on the port any more
    platform::LogCapture refused;
    ASSERT_TRUE(Run(Utils::GetIpAndLocation()));
    EXPECT_FALSE(Utils::ipAndLocationResult.has_value());
    EXPECT_EQ(refused.Count(LogLevel::Error), 1);
}

TEST_F(NetworkReadsTest, AnAbandonedLocationRequestIsReleased) {
    NetTestServer s;
    s.server().Get("/json", [&s](const httplib::Request&, httplib::Response& res) {
        s.Hold();
        res.set_content(R"({"status":"success","query":"198.51.100.1"})", "application/json");
    });
    s.Start();
    Utils::Network().locationHost = s.Origin();
    Utils::Network().readTimeoutSeconds = 30;  // only the abandonment can end it early
    // The in-flight count belongs to the process, not to this test, so a request left over from
    // elsewhere would make the counts below meaningless.
    ASSERT_EQ(platform::AsyncHttpGet::InFlight(), 0);
    platform::RoutineHandle h = owner_->StartRoutine(Utils::GetIpAndLocation());
    ASSERT_TRUE(s.WaitHeld());
    engine_.Frame();
    EXPECT_EQ(platform::AsyncHttpGet::InFlight(), 1);
    // Stopping the routine has to cancel the request as well. The loop below runs no frames, so
    // the worker must let go without help from the engine.
    owner_->StopRoutine(h);
    // The socket is shut down: the worker lets go while the server still holds its answer.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (platform::AsyncHttpGet::InFlight() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(platform::AsyncHttpGet::InFlight(), 0);
    s.Release();
    // Frames after the release give a late answer the chance to be delivered; it must not be,
    // because nobody waits for it any more.
    for (int i = 0; i < 3; ++i) engine_.Frame();
    EXPECT_FALSE(Utils::ipAndLocationResult.has_value());
}

}  // namespace

namespace {

TEST(LocalAddressTest, TheInterfaceTowardAnAddressAndClearRefusals) {
    std::string error;
    EXPECT_EQ(platform::LocalAddressToward("127.0.0.1", 65530, error), std::optional<std::string>("127.0.0.1"));
    for (const char* bad : {"", "localhost", "::1", "300.1.1.1"}) {
        // Cleared on each pass so that a message left by the previous address cannot satisfy the
        // check.
        error.clear();
        EXPECT_FALSE(platform::LocalAddressToward(bad, 65530, error).has_value()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

}  // namespace
