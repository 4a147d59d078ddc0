// Integer parsing: whatever the text, the 32-bit and 64-bit readers agree, and a number read
// writes back as a text that reads as the same number.
#include <limits>

#include "fuzz/FuzzSupport.h"
#include "platform/Format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = fuzz::Text(data, size);
    const auto wide = platform::ParseInt64(text);
    const auto narrow = platform::ParseInt(text);
    if (!wide) {
        FUZZ_CHECK(!narrow);
        return 0;
    }
    const bool fits =
        *wide >= std::numeric_limits<int>::min() && *wide <= std::numeric_limits<int>::max();
    FUZZ_CHECK(narrow.has_value() == fits);
    FUZZ_CHECK(!narrow || *narrow == *wide);
    FUZZ_CHECK(platform::ParseInt64(platform::IntToText(*wide)) == wide);
    // One sign at most, and only right before the digits.
    FUZZ_CHECK(text.find("+-") == std::string_view::npos &&
               text.find("-+") == std::string_view::npos);
    return 0;
}
