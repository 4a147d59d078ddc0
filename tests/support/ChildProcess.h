#pragma once

#include <functional>

namespace testsupport {

// Runs `body` in a forked child process and returns its result (the child's exit status), or -1
// when the child did not exit normally (killed by a signal, a sanitizer abort). The child leaves
// with _exit, so nothing of the parent (temporary folders, the test framework) is torn down twice.
// For what one process cannot show: two processes at once, resource limits such as a full disk.
int RunInChildProcess(const std::function<int()>& body);

// Starts `body` in a forked child and returns at once; WaitForChild collects its result as above.
int StartChildProcess(const std::function<int()>& body);
int WaitForChild(int pid);

}  // namespace testsupport
