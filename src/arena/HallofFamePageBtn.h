#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

/// One numbered page button of the hall of fame: a tap calls its action with its page and then
/// shows its selection bar ("Bar", hidden when created).
class HallofFamePageBtn : public engine::Component {
    ENGINE_COMPONENT(HallofFamePageBtn)
public:
    static void Reflect(engine::TypeBuilder<HallofFamePageBtn>& builder);

    /// The page the button shows.
    int _number = 0;
    std::function<void(int)> _act;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::GameObject> _bar;

    /// Keeps the page and the action and writes the page number.
    void SetNumber(int pageNum, std::function<void(int)> act);
    void ClickBtn();
    /// Shows or hides the selection bar.
    void ShowBar(bool shown);

protected:
    void Awake() override;
    void OnEnable() override;
};
