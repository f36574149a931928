// balance: plays the campaign headless with several player policies and seeds, one autoplay
// process per run (each on its own data folder), a few at a time; collects one CSV row per
// battle into OUT/balance.csv, writes OUT/summary.txt and draws the plots (plot_balance.py).
// usage: balance [--policies a,b] [--seeds N] [--levels N] [--jobs J] [--out DIR]
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "autoplay/BattleCsv.h"
#include "autoplay/Policy.h"
#include "platform/core/CommandLine.h"

// Turns every policy and seed pair into a Run, keeps a limited number of child processes going by
// polling them, then merges their CSV files and condenses the result into a table. The vector of
// runs is the shared state: Start fills in the process id, main's loop records the end and the
// wait status, and Progress and Summarise read them. Merging waits until no child is left, and
// Summarise works from the merged file, so that file must be complete and closed first.
extern char** environ;
namespace fs = std::filesystem;

namespace {

// pid stays -1 until Start has spawned the process. status is the raw value from waitpid, not an
// exit code, so it has to be read through WIFEXITED and WEXITSTATUS.
struct Run {
    std::string policy;
    unsigned long long seed = 0;
    fs::path dir, csv, log;
    fs::path data;  // the run's record: a throwaway folder, on memory where the machine has it
    pid_t pid = -1;
    bool done = false;
    int status = 0;
};

// Empty parts are dropped: "a,,b" gives a and b. Summarise splits CSV rows with this too, so its
// column numbers hold only while no field in a row is empty.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, sep);)
        if (!part.empty()) out.push_back(part);
    return out;
}

// The autoplay program beside this one in the build tree.
fs::path DefaultAutoplay() {
    std::error_code ec;
    // With this program at build/tools/balance/balance, going up two parents gives build/tools,
    // and the result is build/tools/autoplay/autoplay. If the link can't be read, the bare name is
    // used, relative to the current folder.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path("autoplay") : self.parent_path().parent_path() / "autoplay" / "autoplay";
}

// A file that does not exist yet counts as 0 lines, which Progress relies on for runs that have
// not started.
int CountLines(const fs::path& file) {
    std::ifstream in(file);
    int n = 0;
    for (std::string line; std::getline(in, line);) ++n;
    return n;
}

// Both folders are emptied first because autoplay appends to its CSV and writes the header only
// when the file is new or empty; rows of an earlier run would otherwise be counted again.
bool Start(Run& r, const fs::path& autoplay, int levels) {
    fs::remove_all(r.dir);
    fs::create_directories(r.dir);
    fs::remove_all(r.data);
    fs::create_directories(r.data);
    std::vector<std::string> args = {autoplay.string(), "--levels", std::to_string(levels), "--policy", r.policy,
                                     "--seed", std::to_string(r.seed), "--ads", "instant",
                                     "--data-dir", r.data.string(), "--csv", r.csv.string()};
    // argv holds pointers into the strings of args, so args must stay alive and unchanged until
    // posix_spawn has returned. The closing null pointer marks the end of the list.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, r.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Comes after the open above, so that stderr joins stdout in the log file; the actions run in
    // the order they were added.
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    // posix_spawn takes a path and does not search PATH. It returns an error number directly, 0
    // meaning success.
    const int rc = posix_spawn(&r.pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return rc == 0;
}

void Progress(const std::vector<Run>& runs, int levels, bool tty) {
    if (!tty) return;
    int rows = 0, finished = 0;
    for (const Run& r : runs) {
        // One line of each file is the header; max keeps a missing file from counting as -1.
        rows += std::max(0, CountLines(r.csv) - 1);
        finished += r.done ? 1 : 0;
    }
    const int total = static_cast<int>(runs.size()) * levels;
    // For example 2 runs of 90 battles make a total of 180; 45 rows give a share of 0.25 and 10 of
    // the 40 bar cells.
    const double share = total > 0 ? std::min(1.0, static_cast<double>(rows) / total) : 1.0;
    constexpr int WIDTH = 40;
    const int filled = static_cast<int>(share * WIDTH);
    std::fprintf(stderr, "\r[%s%s] %3d%%  %d/%zu runs, %d battles", std::string(filled, '#').c_str(),
                 std::string(WIDTH - filled, '-').c_str(), static_cast<int>(share * 100), finished, runs.size(), rows);
    std::fflush(stderr);
}

// The runs' records are saved after every battle, each save flushed to the disk: on a busy disk
// the flushes took more time than the play. They are thrown away after the run, so they live on
// a memory-backed folder where there is one.
fs::path DataRoot(const fs::path& out) {
    std::error_code ec;
    // The process id keeps the folders of two balance programs running at once apart.
    if (fs::is_directory("/dev/shm", ec)) return fs::path("/dev/shm") / ("balance_" + std::to_string(::getpid()));
    return out / "runs" / "data";
}

// One policy's figures over its runs.
struct PolicyFigures {
    int runs = 0, battles = 0, wins = 0, videos = 0;
    // The lowest starts far above any real level so that the first run's value replaces it; the
    // table prints 0 instead when there were no runs.
    int lowestReached = 1 << 30, highestReached = 0;
    int mostTries = 0, mostTriesLevel = 0;
    double seconds = 0;
    long long coinsEnd = 0;
};

// Works in two passes: rows are first gathered per run, then each run is folded into its policy's
// figures. Battles, wins and videos are summed straight from the rows, the other figures come from
// the runs.
std::string Summarise(const std::vector<Run>& runs, const fs::path& merged) {
    std::map<std::string, PolicyFigures> fig;
    std::ifstream in(merged);
    std::string line;
    std::getline(in, line);  // header
    struct RunState {
        int highest = 0;
        double seconds = 0;
        long long coins = 0;
        std::map<int, int> tries;
        std::set<int> won;
    };
    // Keyed by policy and seed, such as "thrifty/3"; the second pass cuts the key at the slash to
    // find the policy again.
    std::map<std::string, RunState> perRun;
    while (std::getline(in, line)) {
        std::vector<std::string> f = Split(line, ',');
        // A row with too few fields is skipped before any column is read, since the code below
        // indexes up to f[15].
        if (f.size() < 18) continue;
        PolicyFigures& p = fig[f[0]];
        RunState& rs = perRun[f[0] + "/" + f[1]];
        const int level = std::stoi(f[2]);
        const bool win = f[4] == "win";
        ++p.battles;
        p.wins += win ? 1 : 0;
        p.videos += std::stoi(f[15]);
        // Tries up to the first win (after the last level the campaign plays that level again).
        if (f[3] == "campaign" && !rs.won.count(level)) ++rs.tries[level];
        // Must follow the count above: the winning battle is itself a try. Two losses and a win on
        // level 7 make 3 tries, and later battles on level 7 add none.
        if (win && f[3] == "campaign") {
            rs.highest = std::max(rs.highest, level);
            rs.won.insert(level);
        }
        // Overwritten by each row, so what remains is the value of the run's last battle. This
        // needs the rows of a run in the order they were played, which the merge keeps.
        rs.seconds = std::stod(f[6]);
        rs.coins = std::stoll(f[9]);
    }
    for (const auto& [key, rs] : perRun) {
        PolicyFigures& p = fig[key.substr(0, key.find('/'))];
        ++p.runs;
        p.highestReached = std::max(p.highestReached, rs.highest);
        p.lowestReached = std::min(p.lowestReached, rs.highest);
        p.seconds += rs.seconds;
        p.coinsEnd += rs.coins;
        for (const auto& [level, n] : rs.tries)
            if (n > p.mostTries) {
                // Only a strictly larger count replaces the old one, so within a run the lowest
                // level wins a tie.
                p.mostTries = n;
                p.mostTriesLevel = level;
            }
    }
    std::string out = "policy      runs battles  win%  highest won (min..max)  mean play s  most tries (level)  videos  mean coins\n";
    for (const auto& [name, p] : fig) {
        char buf[256];
        std::snprintf(buf, sizeof buf, "%-10s %5d %7d %5.1f %12d..%-8d %12.0f %11d (%d) %9d %11lld\n", name.c_str(), p.runs,
                      p.battles, p.battles ? 100.0 * p.wins / p.battles : 0.0, p.runs ? p.lowestReached : 0, p.highestReached,
                      p.runs ? p.seconds / p.runs : 0.0, p.mostTries, p.mostTriesLevel, p.videos,
                      p.runs ? p.coinsEnd / p.runs : 0LL);
        out += buf;
    }
    int failed = 0;
    for (const Run& r : runs)
        if (!(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0)) {
            // main searches the summary for the words "ended badly" to choose the exit code, so
            // the two texts must change together.
            out += "run " + r.policy + " seed " + std::to_string(r.seed) + " ended badly (see " + r.log.string() + ")\n";
            ++failed;
        }
    if (failed == 0) out += "every run ended normally\n";
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string policies = "spender,thrifty,video,novideo,returning", out = "balance_out", autoplay;
    int seeds = 4, levels = 90, jobs = 4;
    bool plots = true;
    platform::CommandLine cl("balance",
                             "Plays the campaign headless with several player policies and seeds, one autoplay process\n"
                             "per run on its own data folder, a few at a time; writes OUT/balance.csv (one row per\n"
                             "battle), OUT/summary.txt and the plots (PNG, with python3-matplotlib).");
    cl.String("--policies", policies, "LIST", "comma-separated policies (default: all: " + PolicyNames() + ")");
    cl.Int("--seeds", seeds, 1, 1000, "N", "seeds 1..N per policy (default 4)");
    cl.Int("--levels", levels, 1, 100000, "N", "battles per run (default 90: the 60 levels, their retries and the versus matches between them)");
    cl.Int("--jobs", jobs, 1, 64, "J", "processes at a time (default 4)");
    cl.String("--out", out, "DIR", "the folder for the results (default balance_out)");
    cl.String("--autoplay", autoplay, "PATH", "the autoplay program (default: the one beside this program)");
    bool noPlots = false;
    cl.Flag("--no-plots", noPlots, "write the CSV and the summary only");
    if (auto rc = cl.Parse(argc, argv)) return *rc;
    plots = !noPlots;
    const fs::path program = autoplay.empty() ? DefaultAutoplay() : fs::path(autoplay);
    if (!fs::exists(program)) {
        std::fprintf(stderr, "balance: no autoplay program at %s (give --autoplay PATH)\n", program.c_str());
        return 2;
    }
    const fs::path dataRoot = DataRoot(out);
    std::vector<Run> runs;
    for (const std::string& name : Split(policies, ',')) {
        if (!FindPolicy(name)) {
            std::fprintf(stderr, "balance: unknown policy '%s' (known: %s)\n", name.c_str(), PolicyNames().c_str());
            return 2;
        }
        // Every policy plays the same seeds, which makes their figures comparable.
        for (int s = 1; s <= seeds; ++s) {
            Run r;
            r.policy = name;
            r.seed = static_cast<unsigned long long>(s);
            r.dir = fs::path(out) / "runs" / (name + "_" + std::to_string(s));
            r.csv = r.dir / "battles.csv";
            r.log = r.dir / "autoplay.log";
            r.data = dataRoot / (name + "_" + std::to_string(s));
            runs.push_back(r);
        }
    }
    if (runs.empty()) {
        std::fprintf(stderr, "balance: no policy given\n");
        return 2;
    }
    fs::create_directories(out);
    const bool tty = isatty(STDERR_FILENO) == 1;
    const auto started = std::chrono::steady_clock::now();
    size_t next = 0;
    int running = 0;
    while (next < runs.size() || running > 0) {
        while (running < jobs && next < runs.size()) {
            // A reference, because Start writes the process id into the vector's element; the
            // vector no longer grows here.
            Run& r = runs[next++];
            if (Start(r, program, levels)) {
                ++running;
            } else {
                r.done = true;
                // The wait status of a process that exited with code 127, so Summarise reports a
                // failed start like any other bad end.
                r.status = 127 << 8;
                std::fprintf(stderr, "balance: could not start %s\n", program.c_str());
            }
        }
        for (Run& r : runs) {
            // Runs not yet started have pid -1, which waitpid would take as "any child" and so
            // collect the end of another run.
            if (r.done || r.pid <= 0) continue;
            int status = 0;
            // With WNOHANG the call returns 0 at once while the child still runs, so one slow run
            // does not hold up the others.
            if (waitpid(r.pid, &status, WNOHANG) == r.pid) {
                r.done = true;
                r.status = status;
                --running;
            }
        }
        Progress(runs, levels, tty);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (tty) std::fprintf(stderr, "\n");
    // Only after the loop, when no child is using its record any more.
    fs::remove_all(dataRoot);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    const fs::path merged = fs::path(out) / "balance.csv";
    {
        // The enclosing block closes this stream, so all rows are on file before Summarise opens
        // it.
        std::ofstream csv(merged);
        csv << BattleCsvHeader() << "\n";
        for (const Run& r : runs) {
            std::ifstream in(r.csv);
            std::string line;
            // Drops the run's own header; the merged file has one already. A run without a CSV
            // adds nothing.
            std::getline(in, line);
            while (std::getline(in, line))
                if (!line.empty()) csv << line << "\n";
        }
    }
    char head[160];
    std::snprintf(head, sizeof head, "%zu runs of %d battles, %d at a time, in %.1f s\n", runs.size(), levels, jobs, wall);
    const std::string summary = head + Summarise(runs, merged);
    std::ofstream(fs::path(out) / "summary.txt") << summary;
    std::printf("%s", summary.c_str());
    std::printf("battles: %s\n", merged.c_str());
    int rc = summary.find("ended badly") == std::string::npos ? 0 : 1;
    if (plots) {
        // Debian's interpreter, which has python3-matplotlib, before whatever "python3" the PATH names.
        const std::string python = fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
        const std::string cmd = python + " '" + std::string(PLOT_SCRIPT) + "' '" + merged.string() + "' '" + out + "'";
        std::fflush(stdout);  // the summary before the plot script's lines
        // A failed plot is only reported; the exit code still depends on the runs alone.
        const int p = std::system(cmd.c_str());
        if (p != 0) std::printf("plots: not drawn (the plot script failed; is python3-matplotlib installed?)\n");
    }
    return rc;
}
