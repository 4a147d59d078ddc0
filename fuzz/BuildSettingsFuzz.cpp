// The build settings file: any bytes either read as settings or fail with a message that holds
// none of the file's text (it carries the cipher key and vector).
#include <regex>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/BuildSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto path = fuzz::ScratchFolder() / "settings.json";
    fuzz::WriteFile(path, fuzz::Text(data, size));
    try {
        const auto settings = platform::BuildSettings::LoadFile(path);
        settings.Has("privateKey");
        settings.GetString("vectorKey", "");
    } catch (const platform::BuildSettingsError& error) {
        static const std::regex kForms(
            "the build settings file \"[^\"]*\" is damaged: (not a JSON text(, line [0-9]+, "
            "column [0-9]+)?|it must hold one JSON object)");
        const std::string message = error.what();
        FUZZ_CHECK(std::regex_match(message, kForms));
    }
    return 0;
}
