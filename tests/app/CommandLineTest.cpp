// Runs the game and the tools as a user would, with bad values, --help and no display, and
// checks the exit status, the message and that nothing was written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/GameTestFolders.h"

namespace fs = std::filesystem;

namespace {

// What one run left behind, filled in by RunProgram once the program has ended.
struct RunResult {
    int status = -1;  // the exit status; -1 when the program did not exit by itself
    std::string out, err;
};

// Reads the whole file in binary, so the bytes arrive unchanged. A file that cannot be opened
// gives an empty string and no error, so callers that need the content must check for that.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs `program args` with `dir` as its working folder and its home, without a display; a
// program still running after 30 s is killed (and the run fails).
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args, const fs::path& dir,
               const fs::path& logs) {
    // The two logs lie outside dir, or Written(dir) would count them as files of the program. Runs
    // that share a logs folder reuse the same names, so the text is read back before the next run
    // truncates it.
    const fs::path out = logs / "stdout", err = logs / "stderr";
    pid_t pid = ::fork();
    // The child leaves by _exit on failure, so it neither runs the test process's exit handlers
    // nor flushes its copied buffers. The codes 120 (no working folder) and 127 (program not
    // started) match no status the tests expect, so either one fails the run.
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(120);
        // Opened after chdir, so logs has to be an absolute path.
        int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(o, 1);
        ::dup2(e, 2);
        ::setenv("HOME", dir.c_str(), 1);
        ::unsetenv("XDG_DATA_HOME");
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // Mesa keeps allocations until exit
        ::alarm(30);  // survives exec: a program that loops for ever is stopped
        // execv takes the program itself as the first entry and a null pointer as the last. The
        // pointers refer to the strings of program and args, which outlive the call; the
        // const_cast only satisfies its signature.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    // The wait has no limit of its own; the alarm set in the child bounds it.
    int wstatus = 0;
    ::waitpid(pid, &wstatus, 0);
    RunResult r;
    // A program ended by a signal, such as the alarm after 30 s, has no exit status and gives -1,
    // which no test accepts.
    r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    r.out = ReadFile(out);
    r.err = ReadFile(err);
    return r;
}

// One command line and the way it must be turned down.
struct Case {
    const char* program;
    std::vector<std::string> args;
    // In the table, 2 stands for a refused command line and 1 for a run that finds no display.
    int status;
    const char* message;  // a text the output must contain (stderr for errors, stdout for --help)
};


// Built on the first call and kept until the process ends, so the returned reference stays valid.
const std::vector<Case>& Cases() {
    // The seed 18446744073709551616 is 2 to the power 64, one more than an unsigned 64-bit number
    // can hold; it must be reported as too large and not wrap round to 0. A negative count of
    // frames is out of range, while a negative seed does not pass as a whole number at all.
    static const std::vector<Case> cases = {
        // Numbers are read whole and range-checked.
        {SQUAD_MERGE_EXE, {"--headless", "--frames", "abc"}, 2, "--frames: 'abc' is not a whole number"},
        {SQUAD_MERGE_EXE, {"--headless", "--frames", "-3"}, 2, "--frames: '-3' is out of range"},
        {SQUAD_MERGE_EXE, {"--headless", "--frames", "12x"}, 2, "--frames: '12x' is not a whole number"},
        {SQUAD_MERGE_EXE, {"--headless", "--seed", "xyz"}, 2, "--seed: 'xyz' is not a whole number"},
        {SQUAD_MERGE_EXE, {"--headless", "--seed", "-1"}, 2, "--seed: '-1' is not a whole number"},
        {SQUAD_MERGE_EXE, {"--headless", "--seed", "18446744073709551616"}, 2, "--seed: '18446744073709551616' is too large"},
        {SQUAD_MERGE_EXE, {"--headless", "--seconds", "inf"}, 2, "--seconds: 'inf' is out of range"},
        {SQUAD_MERGE_EXE, {"--width", "4"}, 2, "--width: '4' is out of range (16 to 8192)"},
        {SQUAD_MERGE_EXE, {"--headless", "--autoplay", "0"}, 2, "--autoplay: '0' is out of range"},
        {SQUAD_MERGE_EXE, {"--headless", "--frames"}, 2, "--frames needs a value"},
        {SQUAD_MERGE_EXE, {"--headless", "--bogus"}, 2, "unknown option '--bogus'"},
        {SQUAD_MERGE_EXE, {"--headless", "--screenshot", "x.png"}, 2, "cannot be combined with --headless"},
        // No display and neither --headless nor --screenshot: said, not looped on.
        {SQUAD_MERGE_EXE, {"--frames", "5"}, 1, "--headless"},
        {SQUAD_MERGE_EXE, {}, 1, "--screenshot"},
        {AUTOPLAY_EXE, {"--levels", "two"}, 2, "--levels: 'two' is not a whole number"},
        {AUTOPLAY_EXE, {"--seed", "1.5"}, 2, "--seed: '1.5' is not a whole number"},
        {AUTOPLAY_EXE, {"--grant-coins", "-5"}, 2, "--grant-coins: '-5' is out of range"},
        {BATTLESHOT_EXE, {"--level", "0"}, 2, "--level: '0' is out of range"},
        {BATTLESHOT_EXE, {"--fight-seconds", "nan"}, 2, "--fight-seconds: 'nan' is out of range"},
        {BATTLESHOT_EXE, {"--squad", "huge"}, 2, "--squad: 'huge' is not one of mixed|starter|strong"},
        {SQUADSHOTS_EXE, {"out", "wide", "100"}, 2, "WIDTH: 'wide' is not a whole number"},
        {SQUADSHOTS_EXE, {"out", "100", "100", "extra"}, 2, "unexpected argument 'extra'"},
        {UNITGALLERY_EXE, {"--fight", "soon"}, 2, "--fight: 'soon' is not a number"},
        {DATACHECK_EXE, {"--levels", "1e3"}, 2, "--levels: '1e3' is not a whole number"},
        {SAVEDUMP_EXE, {}, 2, "FOLDER is missing"},
        {UNITANIMS_EXE, {"a", "b"}, 2, "unexpected argument 'b'"},
        {SQUAD_MERGE_EXE, {"--headless", "--ads", "sometimes"}, 2, "--ads: 'sometimes' is not one of"},
        {SQUAD_MERGE_EXE, {"--headless", "--consent-error", "all"}, 2, "--consent-error: 'all' is not one of"},
        {SQUAD_MERGE_EXE, {"--headless", "--collector", "127.0.0.1:9"}, 2, "--collector needs an http:// or https:// URL"},
        {EVENTSUMMARY_EXE, {}, 2, "FOLDER is missing"},
        {REMINDERS_EXE, {"a", "b"}, 2, "unexpected argument 'b'"},
        {SERVICESHOTS_EXE, {"out", "wide", "9"}, 2, "WIDTH: 'wide' is not a whole number"},
        {UISHOTS_EXE, {"out", "540", "-960"}, 2, "HEIGHT: '-960' is out of range"},
        {SQUAD_MERGE_EXE, {"--replay", "missing.json"}, 2, "cannot read missing.json"},
        {SQUAD_MERGE_EXE, {"--replay", "r.json", "--autoplay", "2"}, 2, "--replay plays on its own"},
        {PVPSHOTS_EXE, {"out", "0", "960"}, 2, "WIDTH: '0' is out of range"},
        {SQUAD_MERGE_EXE, {"--pvp", "--sandbox"}, 2, "--pvp needs the game scene"},
    };
    return cases;
}

// Gives each test a root folder with one logs folder and a numbered folder per run, all removed
// together at the end.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = testsupport::PrepareGameTestFolders("cmdline");
        logs_ = root_ / "logs";
        // Must exist before the first run, since open creates the log files but not their folder.
        fs::create_directories(logs_);
    }
    void TearDown() override { testsupport::RemoveTestFolder(root_); }

    // A fresh, empty working folder for one run.
    fs::path FreshDir() {
        // Counts up before use, so the first folder is run1. GoogleTest builds a new fixture for
        // each test, so the numbers start again there.
        fs::path d = root_ / ("run" + std::to_string(++runs_));
        fs::create_directories(d);
        return d;
    }

    // Lists everything below dir, folders included, so even an empty folder left by a program
    // counts as written. As RunProgram makes dir both working folder and home, files saved
    // relative to either show up here.
    static std::vector<std::string> Written(const fs::path& dir) {
        std::vector<std::string> found;
        for (const auto& e : fs::recursive_directory_iterator(dir)) found.push_back(e.path().string());
        return found;
    }

    fs::path root_, logs_;
    int runs_ = 0;
};

// Uses EXPECT throughout, so one failing row does not hide the rows after it.
TEST_F(CommandLineTest, BadValuesAndMissingDisplayStopWithAMessage) {
    for (const Case& c : Cases()) {
        std::string line = c.program;
        for (const auto& a : c.args) line += " " + a;
        // Adds the full command line to a failure message, as the checks below are the same for
        // every row.
        SCOPED_TRACE(line);
        const fs::path dir = FreshDir();
        RunResult r = RunProgram(c.program, c.args, dir, logs_);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // A refused command line must leave the folder empty; the rows without a display expect 1
        // and are not held to this.
        if (c.status == 2) {
            EXPECT_TRUE(Written(dir).empty());
        }
    }
}

TEST_F(CommandLineTest, EveryProgramAnswersHelpAndWritesNothing) {
    const std::vector<std::string> programs = {SQUAD_MERGE_EXE, AUTOPLAY_EXE,  BATTLESHOT_EXE, SQUADSHOTS_EXE,
                                               UNITGALLERY_EXE, DATACHECK_EXE, SAVEDUMP_EXE,   UNITANIMS_EXE,
                                               EVENTSUMMARY_EXE, REMINDERS_EXE, SERVICESHOTS_EXE, UISHOTS_EXE,
                                               BOOSTERSHOT_EXE, PVPSHOTS_EXE, BALANCE_EXE, SHOPSHOTS_EXE};
    for (const auto& program : programs) {
        for (const char* help : {"--help", "-h"}) {
            SCOPED_TRACE(program + " " + help);
            const fs::path dir = FreshDir();
            RunResult r = RunProgram(program, {help}, dir, logs_);
            EXPECT_EQ(r.status, 0) << r.err;
            const std::string name = fs::path(program).filename().string();
            // rfind with position 0 can match only at the very start, so this asks that the output
            // begins with the usage line and the program's bare file name.
            EXPECT_EQ(r.out.rfind("usage: " + name, 0), 0u) << r.out;
            EXPECT_NE(r.out.find("--help"), std::string::npos) << r.out;
            EXPECT_TRUE(Written(dir).empty());
        }
    }
    // The content generators too: --help must not regenerate the committed content.
    const fs::path level = fs::path(SOURCE_DIR) / "assets/levels/level_001.json";
    // Written(dir) sees only the run's own folder, so one level file in the source tree is watched
    // through its modification time, compared after the last script.
    const auto levelTime = fs::last_write_time(level);
    for (const char* script : {"tools/levelgen/levelgen.py", "tools/datagen/generate_datasheets.py",
                               "tools/soundgen/soundgen.py", "tools/flaggen/flaggen.py",
                               "tools/balance/plot_balance.py"}) {
        SCOPED_TRACE(script);
        const fs::path dir = FreshDir();
        // The script's path starts from SOURCE_DIR because the run works in its own empty folder,
        // where a relative script path would find nothing.
        RunResult r = RunProgram("/usr/bin/python3", {(fs::path(SOURCE_DIR) / script).string(), "--help"}, dir, logs_);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out.rfind("usage: " + fs::path(script).filename().string(), 0), 0u) << r.out;
        EXPECT_TRUE(Written(dir).empty());
    }
    EXPECT_EQ(fs::last_write_time(level), levelTime);

    // A picture tool given its output folder and --help still writes nothing.
    const fs::path dir = FreshDir();
    // "pictures" is relative, so a folder made in spite of --help would appear inside dir.
    RunResult r = RunProgram(SQUADSHOTS_EXE, {"pictures", "--help"}, dir, logs_);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(Written(dir).empty());
}

TEST_F(CommandLineTest, AReplayThatCannotRunToItsEndIsNeverCalledTheSame) {
    const fs::path good = fs::path(SOURCE_DIR) / "tests/battle/replays/campaign_level3.json";
    const std::string text = ReadFile(good);
    // Stops here if the recording could not be read; otherwise the cut file would be empty and
    // test something else.
    ASSERT_FALSE(text.empty());
    const fs::path dir = FreshDir();
    {
        // Keeps the first two thirds, so 900 bytes would become 600 and the recording breaks off
        // midway. Each stream is a temporary that closes at the end of its statement, so both
        // files are complete on disk before the program reads them.
        std::ofstream(dir / "cut.json") << text.substr(0, text.size() * 2 / 3);
        std::ofstream(dir / "noise.json") << "\x01\x02 not a replay";
    }
    for (const char* file : {"cut.json", "noise.json"}) {
        SCOPED_TRACE(file);
        // The bare file name is enough, because dir is the working folder of the run.
        RunResult r = RunProgram(SQUAD_MERGE_EXE, {"--replay", file}, dir, logs_);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        // One newline means one line of message: the failure is told once, and the next check asks
        // that it names the file.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
    }
    // The counterpart: the uncut recording, run in the same folder, must succeed and report the
    // same end. It shows that the refusals above come from the damaged files and not from the
    // replay option or the setup.
    RunResult ok = RunProgram(SQUAD_MERGE_EXE, {"--replay", good.string()}, dir, logs_);
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_NE(ok.out.find("(the recording's end: same)"), std::string::npos) << ok.out;
}

}  // namespace
