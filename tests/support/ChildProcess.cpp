/*
 * Forks the process to run a function and turns the way the child ended into one int, with the pid
 * from the start call as the handle for the wait.
 */
#include "support/ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>

namespace testsupport {

int StartChildProcess(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        int status = 125;
        try {
            status = body();
        } catch (const std::exception&) {
            status = 126;
        }
        ::_exit(status);
    }
    return static_cast<int>(pid);
}

int WaitForChild(int pid) {
    // A failed fork arrives here as -1, which waitpid would take to mean any child.
    if (pid < 0)
        return -1;
    int status = 0;
    // A signal can interrupt the wait, so EINTR retries.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunInChildProcess(const std::function<int()>& body) {
    return WaitForChild(StartChildProcess(body));
}

}  // namespace testsupport
