#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

/// The battle scene's one popup kind: a message, an OK button and a cancel button. Each button
/// runs the caller's action, or closes the popup when the caller gave none. An OK-only popup
/// has its cancel button destroyed, so `CancleBtn` reads as none.
class IngamePopup : public engine::Component {
    ENGINE_COMPONENT(IngamePopup)
public:
    static void Reflect(engine::TypeBuilder<IngamePopup>& builder);

    static constexpr const char* kOkKey = "20001";
    static constexpr const char* kCancelKey = "20002";

    engine::Ref<engine::Button> OKBtn;
    engine::Ref<engine::Text> OKBtnText;
    engine::Ref<engine::Button> CancleBtn;
    engine::Ref<engine::Text> CancleBtnText;
    engine::Ref<engine::Text> MainText;

    /// Fills the popup once, right after it was made: the message, the two buttons' actions (an
    /// empty action closes the popup), and for `OnlyCheck` no cancel button. The popup is not
    /// closed after a caller's action runs: that action closes it, replaces it or leaves it up.
    virtual void ShowIngamePopup(const std::string& maintext, std::function<void()> OkCallback,
                                 std::function<void()> CanaleCallback, bool OnlyCheck);
    /// Closes the popup (destroys its object).
    void OnClickCanaleBtn();

protected:
    /// Labels the buttons with the OK and cancel texts.
    void Awake() override;
};
