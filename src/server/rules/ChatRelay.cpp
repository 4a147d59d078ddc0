/*
 * Relays chat packets between connected clients and keeps guild lines in the store. A client is
 * registered without an identity; a greeting is checked against the store and replaces that entry,
 * and later packets pick their recipients from the same map. The mutex guards the map alone: store
 * access and sending happen outside it, so recipients are first copied out as shared pointers. A
 * peer has to be registered before its first packet, since otherwise even a valid greeting has no
 * effect.
 */
#include "server/rules/ChatRelay.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <optional>
#include <vector>

#include "server/ServerRules.h"

namespace chat_relay {

// A decimal number written as text (the packets carry user and guild numbers so); no value for
// anything else, "00" and "+1" included.
std::optional<std::int64_t> DecimalText(const std::string& text) {
    if (text.empty() || (text.size() > 1 && text[0] == '0')) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that does not belong to the number, so "12a" yields 12
    // with the end short of the text and is refused, as is a value too large for 64 bits.
    if (error != std::errc{} || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

// A missing member and one that is not a string both give empty text, so a usn sent as the number
// 5 instead of "5" fails the greeting.
std::string TextMember(const nlohmann::json& packet, const char* key) {
    const auto found = packet.find(key);
    return found != packet.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The guild lines kept for a guild's chat history.
constexpr int kHistoryKept = 200;

}  // namespace chat_relay

ChatRelay::ChatRelay(ServerRules& rules) : rules_(rules) {}

void ChatRelay::Joined(const std::shared_ptr<Peer>& peer) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The map holds a weak pointer, so being listed here does not keep a connection alive.
    members_[peer.get()] = Member{peer, 0, "0", false};
}

void ChatRelay::Left(const Peer* peer) {
    std::lock_guard<std::mutex> lock(mutex_);
    members_.erase(peer);
}

int ChatRelay::Connected() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(members_.size());
}

bool ChatRelay::Greet(Member& member, const std::string& usn, const std::string& guild) {
    const auto user = chat_relay::DecimalText(usn);
    const auto guildNum = chat_relay::DecimalText(guild);
    if (!user) {
        return false;
    }
    bool known = false;
    bool inGuild = false;
    rules_.Read([&](ServerDatabase& db) {
        known = db.QueryInteger("SELECT usn FROM users WHERE usn = ?", {*user}).has_value();
        inGuild = guildNum && *guildNum != 0 &&
                  db.QueryInteger("SELECT 1 FROM guild_members WHERE usn = ? AND guild_num = ?",
                                  {*user, *guildNum})
                      .has_value();
    });
    if (!known) {
        return false;
    }
    member.usn = *user;
    member.guild = inGuild ? std::to_string(*guildNum) : std::string("0");
    member.greeted = true;
    return true;
}

void ChatRelay::Received(const std::shared_ptr<Peer>& peer, const std::string& text) {
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object and so meets the same refusal as an array.
    const nlohmann::json packet = nlohmann::json::parse(text, nullptr, false);
    if (!packet.is_object()) {
        peer->Close(kInvalidPayload);
        return;
    }
    const auto type = packet.find("packetType");
    if (type != packet.end() && type->is_number_integer() && type->get<std::int64_t>() == 1) {
        // The greeting is built in a local member, so a refused one leaves the registered entry
        // untouched.
        Member greeted;
        if (!Greet(greeted, chat_relay::TextMember(packet, "usn"),
                   chat_relay::TextMember(packet, "guildId"))) {
            peer->Close(kPolicyViolation);
            return;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        const auto found = members_.find(peer.get());
        if (found != members_.end()) {
            greeted.peer = peer;
            found->second = greeted;
        }
        return;
    }
    const std::string guild = chat_relay::TextMember(packet, "guildId");
    std::vector<std::shared_ptr<Peer>> targets;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto sender = members_.find(peer.get());
        if (sender == members_.end()) {
            return;  // closed meanwhile
        }
        // An empty target list stands for an ungreeted sender below, because a greeted sender puts
        // itself in the list first.
        if (!sender->second.greeted) {
            targets.clear();
        } else {
            targets.push_back(peer);
            for (const auto& [key, member] : members_) {
                if (key == peer.get()) {
                    continue;
                }
                if (guild == "0" || (member.greeted && member.guild == guild)) {
                    if (auto other = member.peer.lock()) {
                        targets.push_back(std::move(other));
                    }
                }
            }
        }
    }
    if (targets.empty()) {
        peer->Close(kPolicyViolation);
        return;
    }
    if (guild != "0") {
        if (const auto guildNum = chat_relay::DecimalText(guild)) {
            rules_.Write([&](ServerDatabase& db) {
                if (!db.QueryInteger("SELECT 1 FROM guilds WHERE guild_num = ?", {*guildNum})) {
                    return;
                }
                db.Query("INSERT INTO guild_chat (guild_num, line, at) VALUES (?, ?, ?)",
                         {*guildNum, text, rules_.Now()});
                // The subquery finds the 201st newest line of the guild: with ids 1 to 205 that is
                // 5, so 1 to 5 go and 200 stay. With 200 lines or fewer it finds no id and nothing
                // is deleted.
                db.Query(
                    "DELETE FROM guild_chat WHERE guild_num = ? AND id <= (SELECT id FROM "
                    "guild_chat WHERE guild_num = ? ORDER BY id DESC LIMIT 1 OFFSET ?)",
                    {*guildNum, *guildNum, std::int64_t{chat_relay::kHistoryKept}});
            });
        }
    }
    const auto frame = std::make_shared<const std::string>(text);
    for (const auto& target : targets) {
        target->Send(frame);
    }
    delivered_ += targets.size();
}
