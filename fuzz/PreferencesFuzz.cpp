// The preference file: whatever it holds, what the store reads survives a save and a restart
// exactly; a value set from the input is refused or comes back bit for bit.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/PlayerPrefs.h"
#include "fuzz/FuzzSupport.h"

namespace {

struct Read {
    bool has;
    int i;
    float f;
    std::string s;
};

Read Get(const engine::PreferenceStore& store, const std::string& key) {
    return {store.HasKey(key), store.GetInt(key, 12345), store.GetFloat(key, 0.5f),
            store.GetString(key, "\x01")};
}

bool Same(const Read& a, const Read& b) {
    return a.has == b.has && a.i == b.i && std::memcmp(&a.f, &b.f, sizeof a.f) == 0 && a.s == b.s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto path = (fuzz::ScratchFolder() / "prefs.json").string();
    const auto text = fuzz::Text(data, size);
    fuzz::WriteFile(path, text);

    std::vector<std::string> keys = {"set"};
    const auto doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_object()) {
        for (const auto& item : doc.items())
            keys.push_back(item.key());
    }
    engine::FilePreferenceStore first(path);
    // A value from the input's first bytes: a float as its bits, a text as it stands.
    float value = 0;
    std::memcpy(&value, data, std::min(size, sizeof value));
    const bool accepted = first.SetFloat("set", value);
    FUZZ_CHECK(accepted == std::isfinite(value));
    first.SetString("text", std::string(text.substr(0, 32)));
    keys.push_back("text");

    std::vector<Read> before;
    for (const auto& key : keys)
        before.push_back(Get(first, key));
    FUZZ_CHECK(first.Save());
    const engine::FilePreferenceStore second(path);
    for (std::size_t k = 0; k < keys.size(); ++k)
        FUZZ_CHECK(Same(before[k], Get(second, keys[k])));
    return 0;
}
