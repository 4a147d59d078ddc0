/*
 * Keeps a length-limited text, its label and placeholder, and a focus flag in step. Typed input
 * goes from AppendText through SetText to Set, which limits it, stores it, refreshes the label and
 * then notifies. Selection turns focus on; deselection, disabling and the Return key all end it
 * through DeactivateInputField.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/io/Utf8.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(InputField);

void InputField::Reflect(TypeBuilder<InputField>& b) {
    b.Base<Selectable>()
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit_)
        .Property<std::string>(
            "text", [](const InputField& f) { return f.text_; },
            [](InputField& f, std::string t) {
                // Writes the text directly instead of through Set, so reading a document doesn't
                // fire onValueChanged.
                f.text_ = f.Limit(t);
                f.UpdateLabel();
            });
}

std::string InputField::Limit(std::string_view text) const {
    if (characterLimit_ <= 0)
        return std::string(text);
    // With limit 3, two letters followed by an emoji of two units keep just the letters.
    return utf8::TruncateUtf16(text, static_cast<std::size_t>(characterLimit_));
}

void InputField::Set(std::string_view text, bool notify) {
    std::string next = Limit(text);
    // The comparison uses the limited text, so typing into a full field changes nothing and
    // notifies nobody.
    if (next == text_)
        return;
    text_ = std::move(next);
    UpdateLabel();
    if (notify)
        onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    Set(text_, true);
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent.Get())
        t->text = text_;
    if (Graphic* p = placeholder.Get())
        p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (IsActiveAndEnabled() && IsInteractable())
        focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_)
        return;
    // Cleared before the event, so a listener that deactivates the field again returns early and
    // onEndEdit doesn't fire twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::AppendText(std::string_view typed) {
    if (!focused_)
        return;
    SetText(text_ + std::string(typed));
}

void InputField::OnSelect(PointerEventData& /*eventData*/) {
    ActivateInputField();
}

void InputField::OnDeselect(PointerEventData& /*eventData*/) {
    DeactivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::Update() {
    if (focused_ && Input::GetKeyDown(KeyCode::Return))
        DeactivateInputField();
}

}  // namespace engine
