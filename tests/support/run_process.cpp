/*
 * Runs a child process under a time limit and collects its exit status and output. runProgram
 * turns a program's name into a path in the test's own folder and hands over to runProcess, which
 * merges the environment, spawns the child with its output going to temporary files and waits in
 * endedInTime. The child is reaped and the files are read only after that wait. A child that
 * cannot be started throws; one that overruns is killed and fails the running test.
 */
#include "tests/support/run_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

extern char** environ;

namespace fz::test {

namespace {

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The extra entries come first, followed by this process's variables that none of them replaces.
std::vector<std::string> mergedEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> merged = extra;
    for (char** entry = environ; *entry; ++entry) {
        const std::string current = *entry;
        // The name keeps its "=", so an added "LC_ALL=C" replaces LC_ALL but an added "PATH_X=1"
        // leaves PATH alone.
        const std::string name = current.substr(0, current.find('=') + 1);
        bool replaced = false;
        for (const std::string& added : extra)
            replaced = replaced || added.rfind(name, 0) == 0;
        if (!replaced)
            merged.push_back(current);
    }
    return merged;
}

// The pointers lead into texts, which must stay alive and unchanged while they are used. The
// closing null marks the end of the list for posix_spawnp.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& text : texts)
        out.push_back(text.data());
    out.push_back(nullptr);
    return out;
}

// Waits for the child to end, killing it when the time limit passes first; the child is reaped only
// after any kill, so its pid cannot have been reused. Returns false when it had to be killed.
bool endedInTime(pid_t pid, std::chrono::milliseconds timeLimit) {
    using namespace std::chrono;
    // A pidfd becomes readable when the process ends, which lets poll wait for that with a
    // timeout.
    const int handle = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (handle < 0)
        throw std::runtime_error("cannot watch process " + std::to_string(pid));
    pollfd ended{handle, POLLIN, 0};
    const auto deadline = steady_clock::now() + timeLimit;
    int ready = -1;
    while (ready < 0) {
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now());
        // A signal can interrupt poll, so each retry waits only for what is left. The clamp to 0
        // matters because poll takes a negative timeout as no limit.
        ready = poll(&ended, 1, static_cast<int>(std::max<milliseconds::rep>(left.count(), 0)));
        if (ready < 0 && errno != EINTR) {
            close(handle);
            throw std::runtime_error("cannot watch process " + std::to_string(pid));
        }
    }
    close(handle);
    // Zero means that the time ran out with the child still running.
    if (ready == 0)
        kill(pid, SIGKILL);
    return ready != 0;
}

}  // namespace

std::string buildBin() {
    // An empty variable counts as unset.
    if (const char* bin = std::getenv("FZ_BUILD_BIN"); bin && *bin)
        return bin;
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

ProcessResult runProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                         std::chrono::milliseconds timeLimit) {
    // Both streams go to files, so that neither can fill up while the other is read.
    TempDir dir;
    const std::string outPath = dir / "out";
    const std::string errPath = dir / "err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<std::string> args = argv;
    std::vector<std::string> envp = mergedEnvironment(environment);
    auto argvPointers = pointers(args);
    auto envPointers = pointers(envp);

    pid_t pid = 0;
    const int spawned =
        posix_spawnp(&pid, args.at(0).c_str(), &actions, nullptr, argvPointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + args.at(0));
    const bool inTime = endedInTime(pid, timeLimit);
    int status = 0;
    // Also collects a child just killed, so no zombie stays and both files are complete when read.
    waitpid(pid, &status, 0);
    if (!inTime)
        ADD_FAILURE() << args.at(0) << " was still running after " << timeLimit.count()
                      << " ms and was killed";

    ProcessResult run;
    // "exit 7" gives 7; an end by a signal, the time limit's SIGKILL included, gives -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = bytesOf(outPath);
    run.err = bytesOf(errPath);
    return run;
}

ProcessResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& environment) {
    // The "/" in the path keeps posix_spawnp from searching PATH.
    std::vector<std::string> argv = {programFolder(program) + "/" + program};
    argv.insert(argv.end(), args.begin(), args.end());
    return runProcess(argv, environment);
}

}  // namespace fz::test
