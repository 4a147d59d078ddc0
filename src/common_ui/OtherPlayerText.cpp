/*
 * Puts foreign text on screen so that its markup stays plain, either by switching a widget's rich
 * text off or by breaking up the tags.
 */
#include "common_ui/OtherPlayerText.h"

#include "engine/ui/Text.h"

void OtherPlayerText::Show(engine::Text* text, const std::string& value) {
    if (!text)
        return;
    text->supportRichText = false;
    text->text = value;
}

std::string OtherPlayerText::Quoted(std::string_view value) {
    static constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";
    std::string out;
    out.reserve(value.size());
    for (const char c : value) {
        out += c;
        // For example, "<b>" keeps its three characters and gains three UTF-8 bytes after the "<".
        if (c == '<')
            out += kZeroWidthSpace;
    }
    return out;
}
