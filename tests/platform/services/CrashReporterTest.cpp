// Crash reports: a child process that dies writes one with a backtrace; the next start
// names it in the log under its final name.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/services/desktop/CrashReporter.h"

namespace fs = std::filesystem;
using platform::CrashReporter;

namespace {

[[gnu::noinline]] void CrashInAFunctionOfOurOwn(int how) {
    if (how == 0) ::raise(SIGSEGV);
    if (how == 1) throw std::runtime_error("board state lost");
    ::abort();
}

// Runs `how` in a child with the reporter armed; the child's termination signal.
int CrashChild(const fs::path& dir, int how) {
    pid_t pid = ::fork();
    if (pid == 0) {
        platform::Log::SetQuiet(true);
        CrashReporter::Install(dir.string());
        // Nothing above this frame may catch: an exception leaving it is uncaught, as in the game.
        [how]() noexcept { CrashInAFunctionOfOurOwn(how); }();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

TEST(CrashReporterTest, FatalCrashesLeaveAReportThatTheNextStartNames) {
    struct Case {
        int how;
        int signal;
        const char* text;
    };
    const fs::path dir = fs::temp_directory_path() / ("crash-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const Case& c : {Case{0, SIGSEGV, "Fatal signal SIGSEGV"}, Case{1, SIGABRT, "Uncaught exception: board state lost"},
                          Case{2, SIGABRT, "Fatal signal SIGABRT"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CrashChild(dir, c.how), c.signal);
        auto report = platform::Files::ReadAll((dir / "crashes/pending.txt").string());
        ASSERT_TRUE(report.has_value());
        EXPECT_NE(report->find(c.text), std::string::npos) << *report;
        EXPECT_NE(report->find("Backtrace:\n"), std::string::npos);
        EXPECT_NE(report->find("test_platform_services"), std::string::npos) << "frames of the program itself";

        platform::LogCapture log;
        std::string named = CrashReporter::CollectLastCrash(dir.string());
        EXPECT_FALSE(fs::exists(dir / "crashes/pending.txt"));
        EXPECT_EQ(platform::Files::ReadAll(named), report);
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "The last run crashed; its report: " + named));
    }
    // A clean last run: nothing to name.
    platform::LogCapture log;
    EXPECT_EQ(CrashReporter::CollectLastCrash(dir.string()), "");
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "crashes"), fs::directory_iterator()), 3);
    fs::remove_all(dir);
}

}  // namespace
