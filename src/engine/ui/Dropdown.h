#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Image;
class Sprite;
class Text;

// A choice among option texts. The value is an option index, kept within the options (0 when
// there are none). Setting it fires onValueChanged only when it changes (never for the
// without-notify form) and refreshes the caption. A click opens or closes the option list
// (headless: IsExpanded); SelectOption is what choosing an item of the open list does.
class Dropdown : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Dropdown)
public:
    static void Reflect(TypeBuilder<Dropdown>& builder);

    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    Ref<Text> captionText;
    Ref<Image> captionImage;
    std::vector<OptionData> options;
    Event<int> onValueChanged;

    int Value() const { return value_; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }

    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    // Shows the current option's text (and image) on the caption.
    void RefreshShownValue();

    bool IsExpanded() const { return expanded_; }
    void Show();
    void Hide();
    // Chooses an option of the open list: sets the value (notifying) and closes the list.
    void SelectOption(int index);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override { RefreshShownValue(); }
    void OnDisable() override { Hide(); }

private:
    int Clamp(int v) const;
    void Set(int v, bool notify);

    int value_ = 0;
    bool expanded_ = false;
};

}  // namespace engine
