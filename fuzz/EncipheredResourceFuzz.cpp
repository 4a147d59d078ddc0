// The enciphered resources and local files: the bytes as a cipher text, or (first byte odd) as
// a plain text enciphered under the content's key, read back through the loaders the game uses
// (a language table, a static table, the settings file). Every failure must be a runtime_error;
// a table that loads must answer lookups.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "state/LocalManager.h"
#include "state/UserSetting.h"
#include "tables/CharacterDatas.h"
#include "tables/EncryptAES.h"
#include "tables/JsonParser.h"

namespace {

template <typename Load>
void Expect(Load&& load) {
    try {
        load();
    } catch (const std::runtime_error&) {
        // the documented failures: a missing resource, a cipher or a JSON error
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    static const auto resources = fuzz::ScratchFolder() / "resources";
    // Resources are read afresh on every load, so one engine serves every run.
    static const auto engine = [] {
        std::filesystem::create_directories(resources);
        std::filesystem::copy_file(fuzz::BuiltResources() / "settings.json",
                                   resources / "settings.json",
                                   std::filesystem::copy_options::overwrite_existing);
        return fuzz::MakeEngine(resources);
    }();
    std::string bytes;
    if (data[0] % 2 == 1) {
        const auto cipher = EncryptAES::Encrypt256(fuzz::Text(data + 1, size - 1));
        bytes.assign(cipher.begin(), cipher.end());
    } else {
        bytes.assign(fuzz::Text(data + 1, size - 1));
    }
    fuzz::WriteFile(resources / "json" / "Localization_en.bytes", bytes);
    fuzz::WriteFile(resources / "json" / "characters.bytes", bytes);

    Expect([] {
        LocalManager::LoadLocalizedText(true, "en");
        LocalManager::GetStr("20001");
    });
    LocalManager::Unload();
    Expect([] {
        const auto table = JsonParser::LoadJsonFileResourceAES<CharacterDatas>("json/characters");
        try {
            for (const auto& row : table.characters)
                table.GetPrevTierCharacterIndex(row.characterIndex);
        } catch (const StaticTableError&) {
        }
    });
    Expect([] {
        auto record = JsonParser::LoadJsonFilePathAES<UserSetting>(
            (resources / "json" / "characters.bytes").string());
        record.GetLocalPushList();
    });
    return 0;
}
