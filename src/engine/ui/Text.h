#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A text widget. The text is kept exactly as given, rich-text tags included ("<color=#35DAFB>",
// "</color>", "<b>", ...); a renderer would interpret them.
//
// Preferred size (the one metric layout uses): rich-text tags (when supportRichText) do not
// count; each code point of a line advances half the font size, except wide characters (Hangul,
// CJK, full-width forms, emoji and other symbols above U+1F000), which advance the full font
// size. Preferred width is the widest line; preferred height is the number of lines ('\n'
// separated) times fontSize times lineSpacing. Empty text has preferred size 0 x 0.
class Text : public Graphic {
    ENGINE_COMPONENT(Text)
public:
    static void Reflect(TypeBuilder<Text>& builder);

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Resource path of the font ("" : the default font).
    std::string font;
    bool supportRichText = true;
    float lineSpacing = 1.0f;

    float PreferredWidth() const override;
    float PreferredHeight() const override;
    bool HasPreferredSize() const override { return true; }
    // Sets the rectangle to the preferred size.
    void SetNativeSize() override;

    // The text without rich-text tags.
    std::string PlainText() const;

    bool TakeMetricChange() override;

private:
    struct Metric {
        std::string text;
        int fontSize = 0;
        float lineSpacing = 0.0f;
        bool richText = false;
        float width = 0.0f;
        float height = 0.0f;
        bool valid = false;
    };
    const Metric& CurrentMetric() const;
    float MeasureWidth() const;
    float MeasureHeight() const;
    mutable Metric metric_;
    // What the metric read at the last TakeMetricChange.
    std::string seenText_;
    int seenFontSize_ = 0;
    float seenLineSpacing_ = 0.0f;
    bool seenRichText_ = false;
    bool seenAny_ = false;
};

}  // namespace engine
