// HeadlessRun.cpp — see HeadlessRun.h.
#include "HeadlessRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace pellowin::reliability {

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives the same empty string as an empty file, so the caller sees no
// error from here.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first element is the program itself: execChild passes it to execv both as the path to run
// and as argv[0]. The analytics endpoint is a loopback address, which keeps the run's reports on
// this machine.
std::vector<std::string> arguments(const HeadlessRunOptions& o, const std::string& trace) {
    char seconds[32];
    // Fixed notation with three decimals, so 1800 becomes "1800.000" and a long run is never
    // written with an exponent.
    std::snprintf(seconds, sizeof seconds, "%.3f", o.seconds);
    std::vector<std::string> args = {PELLOWIN_EXECUTABLE, "--headless", "--seconds", seconds,
                                     "--surface", o.surface, "--renderer", o.renderer, "--trace", trace,
                                     "--data", o.dataDir, "--seed", std::to_string(o.seed),
                                     "--analytics-endpoint", "http://127.0.0.1:9/collect"};
    if (!o.script.empty()) args.insert(args.end(), {"--script", o.script});
    args.insert(args.end(), {"--assets", o.assetDir.empty() ? std::string(PELLOWIN_ASSET_DIR) : o.assetDir});
    return args;
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void execChild(const std::vector<std::string>& args, const HeadlessRunOptions& o, int errFd) {
    dup2(errFd, STDERR_FILENO);
    int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0) dup2(devNull, STDOUT_FILENO);
    if (o.fileSizeCap > 0) {
        // An ignored signal stays ignored across exec. Without this, the first write past the cap
        // would kill the child with SIGXFSZ instead of failing with EFBIG.
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit cap = {static_cast<rlim_t>(o.fileSizeCap), static_cast<rlim_t>(o.fileSizeCap)};
        setrlimit(RLIMIT_FSIZE, &cap);
    }
    // The group has to change first, since after setuid the process no longer has the right to
    // change it. Status 126 means the drop failed and 127 below that exec failed; both reach the
    // caller as exitCode.
    if (o.asNobody && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(126);
    // The pointers borrow the strings in args, which must stay alive and unchanged until execv.
    // The closing null pointer ends the list.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

// Reads until every writer is gone. The caller holds a writer of its own open until
// the child has been reaped, so a child that never opens the FIFO cannot hang this.
void copyFifo(int readFd, const std::string& target) {
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    char buf[65536];
    ssize_t n;
    while ((n = read(readFd, buf, sizeof buf)) > 0) out.write(buf, n);
    close(readFd);
}

}  // namespace

std::string HeadlessRunResult::describe() const {
    std::string s = "exit " + std::to_string(exitCode);
    if (signal) s += ", signal " + std::to_string(signal);
    const size_t keep = 3000;
    s += "\nstderr (tail):\n" + (stderrText.size() > keep ? stderrText.substr(stderrText.size() - keep) : stderrText);
    return s;
}

HeadlessRunResult runHeadless(const HeadlessRunOptions& o) {
    HeadlessRunResult result;
    result.tracePath = (fs::path(o.workDir) / "trace.jsonl").string();
    const std::string errPath = (fs::path(o.workDir) / "stderr.txt").string();
    // A file-size cap would cut the trace file too; a FIFO is not capped, so the
    // child writes its trace into one and this process copies it out.
    const std::string fifoPath = (fs::path(o.workDir) / "trace.fifo").string();
    // The FIFO must exist before the arguments are built, because the outcome decides which trace
    // path the child is given. If mkfifo fails, the child writes trace.jsonl directly.
    const bool throughFifo = o.fileSizeCap > 0 && mkfifo(fifoPath.c_str(), 0666) == 0;
    const std::vector<std::string> args = arguments(o, throughFifo ? fifoPath : result.tracePath);

    int readFd = -1, holdFd = -1;
    if (throughFifo) {
        // Opening for reading without O_NONBLOCK would wait for a writer that does not exist yet.
        // Once this end is open, the write end opens at once, and blocking mode is then restored
        // so that the copier's reads wait for data.
        readFd = open(fifoPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        holdFd = open(fifoPath.c_str(), O_WRONLY | O_CLOEXEC);
        if (readFd >= 0) fcntl(readFd, F_SETFL, fcntl(readFd, F_GETFL) & ~O_NONBLOCK);
    }
    const int errFd = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (errFd < 0) return result;
    // If fork fails, pid is negative: waitpid is skipped, the copier is still ended properly, and
    // the result keeps its exitCode of -1.
    const pid_t pid = fork();
    if (pid == 0) execChild(args, o, errFd);
    close(errFd);
    std::thread copier;
    // The FIFO must be drained while the child runs, or the child would block on a full one and
    // waitpid would never return. The thread uses result by reference, so it is joined before
    // every return below.
    if (readFd >= 0) copier = std::thread([&] { copyFifo(readFd, result.tracePath); });
    int status = 0;
    const bool waited = pid > 0 && waitpid(pid, &status, 0) == pid;
    // The order matters: reap the child, drop the last writer, then join. Joining with holdFd
    // still open would hang, because the copier's read would never see end of file.
    if (holdFd >= 0) close(holdFd);
    if (copier.joinable()) copier.join();
    if (!waited) return result;
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    result.stderrText = readFile(errPath);
    // The text is searched as well as the exit code, because undefined-behaviour reports ("runtime
    // error:") by default let the program carry on and exit with 0.
    result.sanitizerReport = result.stderrText.find("ERROR: AddressSanitizer") != std::string::npos ||
                             result.stderrText.find("ERROR: LeakSanitizer") != std::string::npos ||
                             result.stderrText.find("runtime error:") != std::string::npos;
    return result;
}

std::string freshDirectory(const std::string& stem) {
    // mkdtemp replaces the X's in place, so pattern ends up holding the real name. The directory
    // gets mode 0700; a child run as another user needs that widened first. Failure gives an empty
    // string, which callers must check.
    std::string pattern = (fs::temp_directory_path() / (stem + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

}  // namespace pellowin::reliability
