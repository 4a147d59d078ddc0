#pragma once

#include <string>
#include <string_view>

namespace engine {
class Text;
}

/// Text that comes from other players or the server (nicknames, guild names and short names, the
/// guild notice, chat lines) is shown with markup off: a colour or size tag inside it is shown as
/// typed, never rendered. Only the client's own tags render.
class OtherPlayerText {
public:
    /// Shows `value` in `text` with rich-text tags off (nothing without a text).
    static void Show(engine::Text* text, const std::string& value);
    /// `value` made safe to place inside a text whose own tags render (a localised format):
    /// every "<" is followed by a zero-width space, so no part of `value` reads as a tag.
    static std::string Quoted(std::string_view value);
};
