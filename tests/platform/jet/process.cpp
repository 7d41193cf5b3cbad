// fork and exec, standard output through a pipe, standard error through a temporary file so that
// neither can fill up while the other is read.
#include "tests/platform/jet/process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fz::test {

// An empty argv is only caught on the failure path below; callers must give at least the program's
// name, since args[0] is what the child runs.
ProcessResult runProcess(const std::vector<std::string>& argv) {
    char errPath[] = "/tmp/fz_process_err_XXXXXX";
    const int errFd = ::mkstemp(errPath);
    int pipeFds[2];
    if (errFd < 0 || ::pipe(pipeFds) != 0) {
        throw std::runtime_error("cannot run " + argv.at(0));
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::dup2(errFd, STDERR_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        std::vector<char*> args;
        for (const std::string& a : argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        // Reached only when execvp fails. Standard error already points to the temporary file, so
        // the reason ends up in result.err, with 127 as the status.
        std::perror(args[0]);
        // _Exit leaves without running the exit handlers or flushing the stream buffers that the
        // child inherited from the test process.
        std::_Exit(127);
    }
    ::close(pipeFds[1]);
    ProcessResult result;
    char buffer[8192];
    // read returns 0 only once every write end is closed, which is why the parent closed its own
    // copy first. Waiting before this loop could hang on a child blocked by a full pipe.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        result.out.append(buffer, static_cast<size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ::close(errFd);
    // Opened again by path, because errFd shares its file offset with the child and stands at the
    // end of what was written.
    std::ifstream err(errPath, std::ios::binary);
    std::ostringstream text;
    text << err.rdbuf();
    result.err = text.str();
    ::unlink(errPath);
    return result;
}

}  // namespace fz::test
