/*
 * Ties a page number and a callback to one button. Awake finds the parts and hides the bar,
 * SetNumber supplies page and callback, and a tap passes the page on.
 */
#include "arena/HallofFamePageBtn.h"

#include <string>
#include <utility>

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(HallofFamePageBtn);

void HallofFamePageBtn::Reflect(engine::TypeBuilder<HallofFamePageBtn>& builder) {
    builder.Child("_text", &HallofFamePageBtn::_text, "Text")
        .Child("_bar", &HallofFamePageBtn::_bar, "Bar");
}

void HallofFamePageBtn::Awake() {
    engine::LinkChildren(*this);
    _button = engine::Ref<engine::Button>(GetComponent<engine::Button>());
    ShowBar(false);
}

void HallofFamePageBtn::OnEnable() {
    if (_button)
        BindWhileEnabled(_button->onClick, [this] { ClickBtn(); });
}

void HallofFamePageBtn::SetNumber(int pageNum, std::function<void(int)> act) {
    _number = pageNum;
    _act = std::move(act);
    if (_text)
        _text->text = std::to_string(pageNum);
}

void HallofFamePageBtn::ClickBtn() {
    if (_act)
        _act(_number);
    // Shown after the callback, so a callback that hides the bars of all page buttons still leaves
    // this one marked.
    ShowBar(true);
}

void HallofFamePageBtn::ShowBar(bool shown) {
    if (_bar)
        _bar->SetActive(shown);
}
