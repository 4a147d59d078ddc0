#include "server/ServerContent.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>

#include "platform/Aes256Cbc.h"
#include "platform/BuildSettings.h"
#include "platform/JsonRecord.h"

namespace {

std::string ReadContentFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw ServerContentError("missing content file " + path.string());
    }
    return std::string(std::istreambuf_iterator<char>(file), {});
}

template <class Table>
Table ReadTable(const platform::BuildSettings& settings, const std::filesystem::path& resources,
                const std::string& name) {
    const std::filesystem::path path = resources / "json" / (name + ".bytes");
    const std::string bytes = ReadContentFile(path);
    try {
        const std::string text = platform::Aes256Cbc::Decrypt(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                          bytes.size()),
            settings.GetString("privateKey"), settings.GetString("vectorKey"));
        return platform::JsonToRecord<Table>(text);
    } catch (const std::exception& e) {
        throw ServerContentError("the table " + path.string() + " does not read: " + e.what());
    }
}

ServerContent::NewUser ReadNewUser(const std::filesystem::path& path) {
    ServerContent::NewUser out;
    try {
        const auto doc = nlohmann::json::parse(ReadContentFile(path));
        const auto& money = doc.at("money");
        out.gold = money.at("gold").get<std::int64_t>();
        out.cash = money.at("cash").get<int>();
        out.hero_token = money.at("hero_token").get<int>();
        out.pvp_ticket = money.at("pvp_ticket").get<int>();
        out.pvp_hero_ticket = money.at("pvp_hero_ticket").get<int>();
        out.raid_ticket = money.at("raid_ticket").get<int>();
        out.royal_gacha_ticket = money.at("royal_gacha_ticket").get<int>();
        out.event_gacha_ticket = money.at("event_gacha_ticket").get<int>();
        out.free_change_nickname = money.at("free_change_nickname").get<int>();
        const auto& profile = doc.at("profile");
        out.profile_icon = profile.at("profile_icon").get<int>();
        out.profile_borderline = profile.at("profile_borderline").get<int>();
        out.profile_mark = profile.at("profile_mark").get<int>();
        for (const auto& unit : doc.at("units")) {
            ServerContent::TemplateUnit row;
            row.char_code = unit.at("char_code").get<int>();
            const auto& positions = unit.at("positions");
            if (positions.size() != 5) {
                throw std::runtime_error("a unit needs five positions");
            }
            for (int d = 0; d < 5; ++d) {
                row.positions[d] = positions.at(static_cast<std::size_t>(d)).get<int>();
            }
            out.units.push_back(row);
        }
        for (const auto& mail : doc.at("mail")) {
            ServerContent::TemplateMail row;
            row.mail_type = mail.at("mail_type").get<int>();
            row.message = mail.at("message").get<std::string>();
            row.attach_type = mail.at("attach_type").get<int>();
            row.item_code = mail.at("item_code").get<int>();
            row.item_count = mail.at("item_count").get<int>();
            row.expire_days = mail.at("expire_days").get<int>();
            out.mail.push_back(row);
        }
    } catch (const ServerContentError&) {
        throw;
    } catch (const std::exception& e) {
        throw ServerContentError("the new-user template " + path.string() +
                                 " does not read: " + e.what());
    }
    return out;
}

}  // namespace

ServerContent ServerContent::Load(const std::filesystem::path& resources) {
    // The settings are read, not made current: the server's process-wide state stays untouched.
    platform::BuildSettings settings;
    try {
        settings = platform::BuildSettings::LoadFile(resources / "settings.json");
        (void)settings.GetString("privateKey");
        (void)settings.GetString("vectorKey");
    } catch (const platform::BuildSettingsError& e) {
        throw ServerContentError(e.what());
    }
    ServerContent content;
    content.stages = ReadTable<StageDatas>(settings, resources, "newstages");
    content.stageRewards = ReadTable<StageRewardDatas>(settings, resources, "newstagerewards");
    content.items = ReadTable<ItemDatas>(settings, resources, "items");
    content.characters = ReadTable<CharacterDatas>(settings, resources, "characters");
    content.pets = ReadTable<PetData>(settings, resources, "pet");
    content.newUser = ReadNewUser(resources / "Server" / "NewUser.json");
    for (const auto& unit : content.newUser.units) {
        if (!content.characters.GetCharacter(unit.char_code)) {
            throw ServerContentError("the new-user template names character " +
                                     std::to_string(unit.char_code) + ", which has no row");
        }
    }
    return content;
}
