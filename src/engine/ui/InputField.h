#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Text;

// A one-line text entry. The text is UTF-8; characterLimit (0: none) counts UTF-16 code units,
// as the device keyboards do (a Hangul syllable 1, an emoji outside the basic plane 2), and a
// code point that would pass the limit is dropped whole. Setting the text by code applies the
// limit too and fires onValueChanged only when the text changes (SetTextWithoutNotify never).
// The field gains focus when selected (a press on it) and loses it when deselected (a press
// elsewhere) or on the Return key; losing focus fires onEndEdit with the text.
// The text component shows the text; the placeholder is enabled exactly while the text is empty.
class InputField : public Selectable, public ISelectHandler, public IDeselectHandler {
    ENGINE_COMPONENT(InputField)
public:
    static void Reflect(TypeBuilder<InputField>& builder);

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }
    void SetText(std::string_view text) { Set(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Set(text, false); }

    int CharacterLimit() const { return characterLimit_; }
    // Also cuts the current text to the new limit (notifying when it changes).
    void SetCharacterLimit(int limit);

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // Typed input while focused: appended as far as the limit allows.
    void AppendText(std::string_view typed);

    void OnSelect(PointerEventData& eventData) override;
    void OnDeselect(PointerEventData& eventData) override;

protected:
    void OnEnable() override { UpdateLabel(); }
    void OnDisable() override;
    void Update() override;

private:
    void Set(std::string_view text, bool notify);
    std::string Limit(std::string_view text) const;
    void UpdateLabel();

    std::string text_;
    int characterLimit_ = 0;
    bool focused_ = false;
};

}  // namespace engine
