// The lenient date parser: a text gives a date or none; a date written back in the first form
// reads as the same date (to the second, which that form keeps).
#include "fuzz/FuzzSupport.h"
#include "platform/DateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto date = platform::DateTime::Parse(fuzz::Text(data, size));
    if (!date)
        return 0;
    FUZZ_CHECK(date->Ticks() >= 0 && date->Ticks() <= platform::DateTime::MaxTicks);
    const auto again = platform::DateTime::Parse(date->ToString());
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(again->Ticks() / 10'000'000 == date->Ticks() / 10'000'000);
    date->ToFileTime();
    return 0;
}
