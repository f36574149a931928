/*
 * Turns a fatal signal or an uncaught exception into a text report and picks that report up at the
 * next start. Install first moves a leftover pending.txt aside, then fills the global path and
 * only afterwards registers the handlers, because OnSignal and OnTerminate both write through
 * WriteReport to whatever path is stored. An uncaught exception passes through OnTerminate, then
 * abort, which enters OnSignal a second time; g_inTerminate marks that case.
 */
#include "platform/services/desktop/CrashReporter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace platform {

namespace {
// Everything the handler needs is prepared before a crash: it may only make
// async-signal-safe calls (open, write, close, backtrace_symbols_fd, raise).
char g_reportPath[4096] = {};
char g_altStack[64 * 1024];

// write may take fewer bytes than asked, so the loop moves on by what was accepted. An error or a
// zero result abandons the rest of the text.
void WriteText(int fd, const char* text) {
    size_t n = std::strlen(text);
    while (n > 0) {
        ssize_t w = ::write(fd, text, n);
        if (w <= 0) return;
        text += w;
        n -= static_cast<size_t>(w);
    }
}

void WriteReport(const char* what, const char* detail) {
    // O_TRUNC makes each report replace the one at the same path, so a second pass for the same
    // crash would erase the exception's text.
    int fd = ::open(g_reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    WriteText(fd, "Squad Merge crash report\n");
    WriteText(fd, what);
    if (detail && *detail) {
        WriteText(fd, ": ");
        WriteText(fd, detail);
    }
    WriteText(fd, "\n\nBacktrace:\n");
    void* frames[64];
    int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, fd);
    ::close(fd);
}

const char* SignalName(int sig) {
    switch (sig) {
        case SIGSEGV: return "Fatal signal SIGSEGV (segmentation fault)";
        case SIGABRT: return "Fatal signal SIGABRT (abort)";
        case SIGFPE: return "Fatal signal SIGFPE (arithmetic error)";
        case SIGILL: return "Fatal signal SIGILL (illegal instruction)";
        case SIGBUS: return "Fatal signal SIGBUS (bus error)";
    }
    return "Fatal signal";
}

bool g_inTerminate = false;

void OnSignal(int sig) {
    // An abort from the terminate handler has already been reported.
    if (!(sig == SIGABRT && g_inTerminate)) WriteReport(SignalName(sig), nullptr);
    // The handler was reset on entry: the signal now ends the process as it would have.
    ::raise(sig);
}

void OnTerminate() {
    g_inTerminate = true;
    const char* detail = "no active exception";
    std::string text;
    if (std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            // The copy keeps detail valid after the catch block has ended, when WriteReport reads
            // it.
            text = ex.what();
            detail = text.c_str();
        } catch (...) {
            detail = "an exception of unknown type";
        }
    }
    WriteReport("Uncaught exception", detail);
    std::abort();
}

std::string UtcStamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &tm);
    return buffer;
}
}  // namespace

std::string CrashReporter::CollectLastCrash(const std::string& dataDir) {
    const std::string folder = dataDir + "/crashes";
    const std::string pending = folder + "/pending.txt";
    if (!Files::Exists(pending)) return "";
    std::string target = folder + "/crash-" + UtcStamp() + ".txt";
    // The stamp is the time of collection, not of the crash. If crash-20270101-093000.txt is
    // taken, the next name tried in that second ends in -2, then -3.
    for (int n = 2; Files::Exists(target); ++n) target = folder + "/crash-" + UtcStamp() + "-" + std::to_string(n) + ".txt";
    std::error_code ec;
    std::filesystem::rename(pending, target, ec);
    // A failed rename leaves the report where it was, so the returned path still names it.
    if (ec) target = pending;
    Log::Error("The last run crashed; its report: " + target);
    return target;
}

std::string CrashReporter::Install(const std::string& dataDir) {
    std::string last = CollectLastCrash(dataDir);
    const std::string folder = dataDir + "/crashes";
    Files::EnsureDir(folder);
    const std::string path = folder + "/pending.txt";
    // The terminating zero needs a place too: 4095 characters fit, 4096 do not. In that case no
    // handler is installed, but the last run's report is still returned.
    if (path.size() >= sizeof g_reportPath) {
        Log::Warning("Crash reports are off: the data folder's path is too long");
        return last;
    }
    std::memcpy(g_reportPath, path.c_str(), path.size() + 1);
    // The first backtrace loads the unwinder, which allocates: done now, not in the handler.
    void* warm[2];
    backtrace(warm, 2);

    stack_t ss{};
    ss.ss_sp = g_altStack;
    ss.ss_size = sizeof g_altStack;
    sigaltstack(&ss, nullptr);  // so a stack overflow can still be reported
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    // SA_RESETHAND restores the default action before OnSignal runs, so its raise ends the process
    // instead of entering the handler again. SA_ONSTACK runs the handler on g_altStack.
    sa.sa_flags = SA_RESETHAND | SA_ONSTACK;
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS}) sigaction(sig, &sa, nullptr);
    std::set_terminate(OnTerminate);
    return last;
}

}  // namespace platform
