// Composite formats: any text is a format (localised texts are used as formats). Formatting
// never fails, and the output stays within a fixed multiple of the format's length: no
// placeholder may ask for more than a bounded padding.
#include <cmath>
#include <limits>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/Format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto format = fuzz::Text(data, size);
    const std::string text = "닉네임😀";
    const platform::FormatArg args[] = {
        0,
        -1,
        std::numeric_limits<long long>::min(),
        std::numeric_limits<unsigned long long>::max(),
        0.1f,
        -3.4028235e38f,
        std::numeric_limits<float>::quiet_NaN(),
        1e300,
        -5e-324,
        true,
        text,
    };
    const std::string out = platform::FormatArgs(format, args);
    // The widest placeholder output: an alignment of 1000, or a double with 99 decimals.
    FUZZ_CHECK(out.size() <= 200 * format.size() + 1000);
    for (const auto& arg : args) {
        if (const auto value = platform::FormatValue(arg, format.substr(0, 16)))
            FUZZ_CHECK(value->size() <= 2000);
    }
    return 0;
}
