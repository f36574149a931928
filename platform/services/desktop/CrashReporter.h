#pragma once
// Crash reports on a desktop. Install once at start: a fatal signal (segmentation fault,
// abort, bad arithmetic, illegal instruction, bus error) or an exception that nothing
// caught writes "crashes/pending.txt" in the data folder (the signal or the exception's
// text, and a backtrace) before the process dies. The next start renames that report to
// "crashes/crash-<UTC time>.txt" and names it in the log.
#include <string>

namespace platform {

class CrashReporter {
public:
    // Names the report of the last run, if any, then arms the handlers for this run.
    // Returns the path of the last run's report ("" when the last run did not crash).
    static std::string Install(const std::string& dataDir);
    // Renames a pending report and logs its name; "" when there is none.
    static std::string CollectLastCrash(const std::string& dataDir);
};

}  // namespace platform
