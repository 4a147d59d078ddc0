#include "support/FileModes.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

namespace {

// The raw system calls act on the calling thread alone (the C library's wrappers would change
// every thread of the process).
bool Get(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool Set(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
}

constexpr std::uint32_t kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

}  // namespace

FileModesHold::FileModesHold() {
    __user_cap_data_struct data[2]{};
    if (!Get(data) || (data[0].effective & kOverrides) == 0) {
        return;
    }
    effective_ = data[0].effective;
    data[0].effective &= ~kOverrides;
    changed_ = Set(data);
}

FileModesHold::~FileModesHold() {
    __user_cap_data_struct data[2]{};
    if (changed_ && Get(data)) {
        data[0].effective = effective_;
        Set(data);
    }
}

}  // namespace testsupport
