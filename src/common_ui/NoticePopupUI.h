#pragma once

#include <functional>
#include <string>

#include "common_ui/LobbyBox.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

/// The lobby's one-button notice, with or without title. The button, or the back key while the
/// notice is the topmost shown box, runs the action, clears the lobby's open-popup flag and
/// closes it; hiding it in any way clears the flag too. An action that shows the notice again
/// (the next of a chain) leaves it open with the new contents.
class NoticePopupUI : public engine::Component {
    ENGINE_COMPONENT(NoticePopupUI)
public:
    static void Reflect(engine::TypeBuilder<NoticePopupUI>& builder);

    static constexpr float kTitleLineOffset = -30.0f;

    // Found under "TextBg/Text", "Title/Text", "CheckBtn/Text", "CheckBtn" and
    // "Title/TitleLine" when created, unless set at design time.
    engine::Ref<engine::Text> _txt;
    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Text> _btnTxt;
    engine::Ref<engine::Button> _checkBtn;
    engine::Ref<engine::Transform> _lineTransform;
    std::function<void()> _act;  // may be empty

    void SetNoticePopup(const std::string& str, const std::string& BtnStr,
                        std::function<void()> act);
    void SetNoticePopupOnTitle(const std::string& str, const std::string& titleStr,
                               const std::string& BtnStr, std::function<void()> act);
    void ClickCheckBtn();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void Fill(const std::string& str, const std::string& BtnStr, std::function<void()> act);
    LobbyBox box_{*this};
};
