#pragma once
// A headless engine with the service managers on a data folder of the test's own, and
// in-test service backends that record what the game asked of them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "foundation/LocalData.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Prefs.h"
#include "platform/services/Services.h"
#include "progression/RemoteValueSource.h"
#include "progression/UserData.h"
#include "services/AdsManager.h"
#include "services/ServicesManager.h"
#include "tests/support/GameTestFolders.h"

// Records every event and user property the game sends.
class RecordingAnalytics : public platform::IAnalytics {
public:
    struct Event {
        std::string name;
        platform::AnalyticsParameters parameters;
        int64_t frame;
    };
    std::vector<Event> events;
    std::vector<std::pair<std::string, std::string>> properties;

    void LogEvent(const std::string& name, const platform::AnalyticsParameters& p) override {
        events.push_back({name, p, platform::Time::frameCount()});
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        properties.emplace_back(name, value);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> n;
        for (const Event& e : events) n.push_back(e.name);
        return n;
    }
    int Count(const std::string& name) const {
        int c = 0;
        for (const Event& e : events) c += e.name == name;
        return c;
    }
};

class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::PrepareGameTestFolders("services");
        platform::Log::SetQuiet(true);
        ServicesManager::ResetForTests();
        platform::MainThread::Clear();
        auto a = std::make_unique<RecordingAnalytics>();
        analytics = a.get();
        platform::Services::SetAnalytics(std::move(a));
    }
    void TearDown() override {
        engine.reset();
        platform::Services::Reset();
        platform::MainThread::Clear();
        ServicesManager::ResetForTests();
        AdsManager::onRewardComplete = nullptr;
        AdsManager::rewardLogData.clear();
        RemoteValueSource::Set(nullptr);
        Tessera::LocalData::ResetSession();
        platform::Log::SetQuiet(false);
        testsupport::RemoveTestFolder(dir);
    }

    // A fresh engine on the test's data folder (a restart keeps the folder).
    void StartEngine() {
        engine.reset();
        Tessera::LocalData::ResetSession();
        platform::EngineOptions o;
        o.dataDir = dir.string();
        engine = std::make_unique<platform::Engine>(o);
    }
    // The engine plus the two managers, stepped once so their Start ran.
    void StartManagers(bool withAds = true) {
        StartEngine();
        services = engine->scene().Create("ServicesManager")->AddComponent<ServicesManager>();
        if (withAds) ads = engine->scene().Create("AdsManager")->AddComponent<AdsManager>();
        engine->Frame();
    }
    void Frames(int n) { engine->StepFrames(n); }
    // Steps until the predicate holds, with a real-time allowance for service threads.
    bool FramesUntil(const std::function<bool()>& p, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (p()) return true;
            engine->Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return p();
    }

    std::filesystem::path dir;
    std::unique_ptr<platform::Engine> engine;
    RecordingAnalytics* analytics = nullptr;
    ServicesManager* services = nullptr;
    AdsManager* ads = nullptr;
};
