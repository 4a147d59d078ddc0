/*
 * Keeps a selected index into a list of options and mirrors the chosen option onto a caption text
 * and image. SetValue goes through Set, which clamps, stores, refreshes the caption and then
 * notifies, while adding or clearing options refreshes without notifying. A click toggles the
 * expanded flag, and SelectOption acts only while that flag is set.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Dropdown);

void Dropdown::Reflect(TypeBuilder<Dropdown>& b) {
    b.Base<Selectable>()
        .Field("captionText", &Dropdown::captionText)
        .Field("captionImage", &Dropdown::captionImage)
        .Property<std::vector<std::string>>(
            "options",
            [](const Dropdown& d) {
                std::vector<std::string> out;
                for (const auto& o : d.options)
                    out.push_back(o.text);
                return out;
            },
            [](Dropdown& d, std::vector<std::string> texts) {
                d.options.clear();
                d.AddOptions(texts);
            })
        .Property<int>(
            "value", [](const Dropdown& d) { return d.value_; },
            [](Dropdown& d, int v) { d.value_ = d.Clamp(v); });
}

int Dropdown::Clamp(int v) const {
    // Handled first because std::clamp needs low <= high, and an empty list would give an upper
    // bound of -1.
    if (options.empty())
        return 0;
    return std::clamp(v, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::Set(int v, bool notify) {
    const int c = Clamp(v);
    // Compared after clamping: with three options and value 2, setting 7 gives 2 again, so nothing
    // is refreshed or sent.
    if (c == value_)
        return;
    value_ = c;
    RefreshShownValue();
    if (notify)
        onValueChanged.Invoke(value_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts)
        options.push_back(OptionData{t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // Clamped again because options is public and may have shrunk since value_ was stored.
    const OptionData* shown =
        options.empty() ? nullptr : &options[static_cast<std::size_t>(Clamp(value_))];
    if (Text* t = captionText.Get())
        t->text = shown ? shown->text : std::string();
    if (Image* i = captionImage.Get()) {
        i->sprite = shown ? shown->image : nullptr;
        i->SetEnabled(i->sprite != nullptr);
    }
}

void Dropdown::Show() {
    if (IsActiveAndEnabled() && IsInteractable())
        expanded_ = true;
}

void Dropdown::Hide() {
    expanded_ = false;
}

void Dropdown::SelectOption(int index) {
    if (!expanded_)
        return;
    // Closed before the value changes, so onValueChanged listeners already see IsExpanded() as
    // false.
    Hide();
    SetValue(index);
}

void Dropdown::OnPointerClick(PointerEventData& /*eventData*/) {
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    if (expanded_)
        Hide();
    else
        Show();
}

}  // namespace engine
