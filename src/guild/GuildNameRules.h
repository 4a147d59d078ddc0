#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The rules a guild's name and short name pass before the founding or the renaming is sent, in
/// this order, the first that fails deciding: no banned word in the name, then in the short
/// name; at least 500 gems held; a name of 4 to 8 characters made only of Latin letters, digits,
/// Hangul syllables and "^"; a short name of 2 or 3 characters (any characters). Lengths count
/// UTF-16 code units of the text as typed.
class GuildNameRules {
public:
    /// The gems a player must hold to found or rename a guild.
    static constexpr std::int64_t kGemsNeeded = 500;

    /// How a refusal is told: the inline notice of the popup, or the one-button notice.
    struct Refusal {
        std::string key;
        bool inlineNotice = false;
        bool operator==(const Refusal&) const = default;
    };
    /// The first rule the names fail, or nothing when they pass.
    static std::optional<Refusal> Check(std::string_view name, std::string_view shortName,
                                        std::int64_t gems);
};
