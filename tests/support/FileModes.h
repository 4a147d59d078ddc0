#pragma once

#include <cstdint>

namespace testsupport {

/// While alive, the calling thread is refused whatever the files' mode bits forbid, even when the
/// tests run as root: the capabilities that override file modes are taken out of the thread's
/// effective set and given back at the end. Only the calling thread is affected, so a test can
/// make a file unreadable or a folder read-only with chmod and see what a user without rights
/// sees.
class FileModesHold {
public:
    FileModesHold();
    ~FileModesHold();
    FileModesHold(const FileModesHold&) = delete;
    FileModesHold& operator=(const FileModesHold&) = delete;

private:
    bool changed_ = false;
    std::uint32_t effective_ = 0;
};

}  // namespace testsupport
