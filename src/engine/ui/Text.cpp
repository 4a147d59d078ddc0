/*
 * Estimates the room a text needs without consulting `font`: width comes from the characters and
 * fontSize, height from the line count. The preferred sizes go through CurrentMetric, which
 * measures the tag-free text again only when an input differs from those it stored.
 * TakeMetricChange compares against its own copy of the same inputs, so measuring does not use up
 * the change it reports.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/Reflection.h"
#include "engine/io/Utf8.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Text);

// Returns true once per change, as it stores what it has seen, and true on the first call.
// Alignment and font are left out because they do not enter the measurements.
bool Text::TakeMetricChange() {
    if (seenAny_ && seenText_ == text && seenFontSize_ == fontSize &&
        seenLineSpacing_ == lineSpacing && seenRichText_ == supportRichText)
        return false;
    seenText_ = text;
    seenFontSize_ = fontSize;
    seenLineSpacing_ = lineSpacing;
    seenRichText_ = supportRichText;
    seenAny_ = true;
    return true;
}

void Text::Reflect(TypeBuilder<Text>& b) {
    b.Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("font", &Text::font)
        .Field("supportRichText", &Text::supportRichText)
        .Field("lineSpacing", &Text::lineSpacing);
}

namespace {

// The length of a rich-text tag starting at `i`, or 0 when there is none.
std::size_t TagLength(std::string_view s, std::size_t i) {
    static constexpr std::array<std::string_view, 5> kNames = {"color", "b", "i", "size",
                                                               "material"};
    if (s[i] != '<')
        return 0;
    const std::size_t close = s.find('>', i);
    if (close == std::string_view::npos)
        return 0;
    // For "<color=red>" the inner part is "color=red" and the name "color", giving a length of 11.
    // Closing tags match by the same names, pairs are not checked, and an unknown name stays as
    // visible text.
    std::string_view inner = s.substr(i + 1, close - i - 1);
    if (!inner.empty() && inner.front() == '/')
        inner.remove_prefix(1);
    const std::string_view name = inner.substr(0, inner.find('='));
    for (std::string_view n : kNames)
        if (name == n)
            return close - i + 1;
    return 0;
}

// The ranges include both ends. MeasureWidth gives these characters a full em and others half.
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x1F000;
}

}  // namespace

std::string Text::PlainText() const {
    if (!supportRichText)
        return text;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t n = TagLength(text, i)) {
            i += n;
            continue;
        }
        // Copying byte by byte keeps UTF-8 intact, because '<' cannot occur inside a multi-byte
        // sequence.
        out.push_back(text[i++]);
    }
    return out;
}

// The reference points at the single stored metric, so a later call after a change overwrites what
// it shows.
const Text::Metric& Text::CurrentMetric() const {
    // Layout asks often; the metric is worked out again only when what it reads changed.
    Metric& m = metric_;
    if (m.valid && m.text == text && m.fontSize == fontSize && m.lineSpacing == lineSpacing &&
        m.richText == supportRichText)
        return m;
    m.text = text;
    m.fontSize = fontSize;
    m.lineSpacing = lineSpacing;
    m.richText = supportRichText;
    m.width = MeasureWidth();
    m.height = MeasureHeight();
    m.valid = true;
    return m;
}

float Text::PreferredWidth() const {
    return CurrentMetric().width;
}

float Text::PreferredHeight() const {
    return CurrentMetric().height;
}

// Lines break only at '\n'; there is no wrapping. At fontSize 20, "ab\nabc" has lines of 20 and
// 30, so the width is 30.
float Text::MeasureWidth() const {
    float widest = 0, line = 0;
    const float em = static_cast<float>(fontSize);
    for (char32_t c : utf8::Decode(PlainText())) {
        if (c == U'\n') {
            widest = std::max(widest, line);
            line = 0;
            continue;
        }
        line += IsWide(c) ? em : em * 0.5f;
    }
    // The last line has no newline to close it, so it is compared here.
    return std::max(widest, line);
}

float Text::MeasureHeight() const {
    const std::string plain = PlainText();
    // Text made up of tags alone, such as "<b></b>", also takes no height.
    if (plain.empty())
        return 0.0f;
    // A trailing newline counts as opening another line: "a\n" at fontSize 20 and lineSpacing 1.5
    // is 2 * 20 * 1.5 = 60.
    const auto lines = 1 + std::count(plain.begin(), plain.end(), '\n');
    return static_cast<float>(lines) * static_cast<float>(fontSize) * lineSpacing;
}

void Text::SetNativeSize() {
    if (RectTransform* rt = GetRectTransform()) {
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, PreferredWidth());
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, PreferredHeight());
    }
}

}  // namespace engine
