// The developer data server: one GET and one POST round trip of the player record from a
// real client on 127.0.0.1 (kept-alive connection; the main thread runs the game's frames
// until the reply arrives, as the game does), and the cost of an idle server on a frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <unistd.h>

#include <httplib.h>

#include "foundation/BaseDataStreamServer.h"
#include "platform/core/Device.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "progression/UserData.h"

using namespace Tessera;

namespace {

// Goes both into the server's options and into the header of each client request; the two have to
// match.
const char* kToken = "benchbenchbench0";

// Gives each object a tiny Update, so the frame without a server has some work to compare against.
struct Spinner : platform::Component {
    float angle = 0;
    void Update() override { angle += 1.f; }
};

// A data folder with a player record of a real size (a squad of 30 units).
std::filesystem::path PrepareRecord() {
    platform::Log::SetQuiet(true);
    auto dir = std::filesystem::temp_directory_path() / ("bench_data_server_" + std::to_string(::getpid()));
    // Each benchmark in the process uses the same folder name, so whatever an earlier one left is
    // cleared first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    platform::Files::SetDataDir(dir.string());
    platform::Device::SetUniqueIdentifierOverride("bench-device");
    // The reset follows the change of folder and comes before Load, so the record does not start
    // from state an earlier benchmark kept in memory.
    LocalData::ResetSession();
    auto user = UserData::Load();
    user->AddCoin(123456, "Bench");
    for (int i = 0; i < 30; ++i) {
        MonsterIngameData unit;
        unit.level = i % 6;
        user->units.push_back(unit);
    }
    user->Save();
    return dir;
}

// Port 0 lets the system pick a free port, which callers read back through port(). The frame runs
// after the options are assigned, so the component has them before its first frame.
BaseDataStreamServer* AddServer(platform::Engine& engine) {
    DataServerOptions o;
    o.port = 0;
    o.token = kToken;
    auto* server = engine.scene().Create("server")->AddComponent<BaseDataStreamServer>();
    server->options = o;
    engine.Frame();
    return server;
}

// A client thread that sends one request each time it is asked.
class Client {
public:
    Client(int port, std::string method, std::string body)
        : cli_("127.0.0.1", port), method_(std::move(method)), body_(std::move(body)) {
        cli_.set_keep_alive(true);
        cli_.set_tcp_nodelay(true);  // as curl and most clients do
        cli_.set_read_timeout(10, 0);
        // Started in the body, not in the initialiser list: thread_ is declared before the mutex,
        // the condition variable and the flags, and Loop must not touch those before they are
        // constructed.
        thread_ = std::thread([this] { Loop(); });
    }
    // quit_ changes under the mutex, so the thread cannot miss it between testing its condition
    // and going to sleep. The join also waits for a request still in flight.
    ~Client() {
        {
            std::lock_guard<std::mutex> l(m_);
            quit_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }
    // done_ is cleared before the request is counted; the other way round, a quick reply could be
    // wiped out and the caller would wait forever. Ask again only once Done() is true, since one
    // flag and one reply string serve all requests.
    void Ask() {
        done_.store(false);
        {
            std::lock_guard<std::mutex> l(m_);
            ++asked_;
        }
        cv_.notify_all();
    }
    // The acquire pairs with the release store in Loop: once this returns true, last() can be read
    // without the mutex.
    bool Done() const { return done_.load(std::memory_order_acquire); }
    const std::string& last() const { return last_; }

private:
    void Loop() {
        long served = 0;
        for (;;) {
            {
                std::unique_lock<std::mutex> l(m_);
                // Comparing counts means a notify sent before the thread waits is not lost: with
                // asked_ 1 and served 0 it goes straight through, then sleeps until asked_ reaches
                // 2.
                cv_.wait(l, [&] { return quit_ || asked_ > served; });
                if (quit_) return;
            }
            ++served;
            // The request runs with the mutex released, so Ask and the destructor are not held up
            // by the network.
            httplib::Headers h{{BaseDataStreamServer::TOKEN_HEADER, kToken}};
            httplib::Result r = method_ == "GET" ? cli_.Get("/UserData", h)
                                                 : cli_.Post("/UserData", h, body_, "application/json");
            last_ = r ? r->body : std::string("<no reply>");
            done_.store(true, std::memory_order_release);
        }
    }
    httplib::Client cli_;
    std::string method_, body_, last_;
    std::thread thread_;
    std::mutex m_;
    std::condition_variable cv_;
    long asked_ = 0;
    bool quit_ = false;
    std::atomic<bool> done_{false};
};

void RoundTrip(benchmark::State& state, const std::string& method) {
    auto dir = PrepareRecord();
    {
        // This scope ends before the folder is removed. Within it the client is destroyed first,
        // so its thread is joined while the engine still exists.
        platform::Engine engine;
        BaseDataStreamServer* server = AddServer(engine);
        // A GET has to return exactly this text, and a POST sends the same record back, so the
        // payload stays the same size in each iteration.
        const std::string json = JsonWrapper::ToJson(*UserData::Cache());
        Client client(server->port(), method, method == "POST" ? json : std::string());
        long frames = 0;
        for (auto _ : state) {
            client.Ask();
            while (!client.Done()) {
                engine.Frame();
                ++frames;
            }
        }
        // Only the last reply is compared, outside the timed loop; a failed request leaves "<no
        // reply>", which matches neither text.
        const std::string expected = method == "GET" ? json : "Successfully";
        if (client.last() != expected) state.SkipWithError("unexpected reply");
        // Divided by the iterations: 300 frames over 100 requests shows as 3.
        state.counters["frames_per_request"] =
            benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
        state.counters["record_bytes"] = static_cast<double>(json.size());
    }
    LocalData::ResetSession();
    std::filesystem::remove_all(dir);
}

void BM_DataServerGet(benchmark::State& state) { RoundTrip(state, "GET"); }
void BM_DataServerPost(benchmark::State& state) { RoundTrip(state, "POST"); }
// Wall time is used because part of each round trip happens on other threads, which the main
// thread's CPU time would leave out.
BENCHMARK(BM_DataServerGet)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_DataServerPost)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One frame of a scene of 200 updating objects, with (arg 1) or without (arg 0) an idle server.
void BM_FrameIdleServer(benchmark::State& state) {
    auto dir = PrepareRecord();
    {
        platform::Engine engine;
        for (int i = 0; i < 200; ++i) engine.scene().Create("o" + std::to_string(i))->AddComponent<Spinner>();
        if (state.range(0) == 1) AddServer(engine);
        // One frame before timing keeps first-frame work out of the figure.
        engine.Frame();
        for (auto _ : state) engine.Frame();
    }
    LocalData::ResetSession();
    std::filesystem::remove_all(dir);
}
// The server's cost is the difference between the two args, small enough to need aggregates over
// repetitions.
BENCHMARK(BM_FrameIdleServer)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
