#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class OptionUI;

/// The bar along the top of the lobby: the gold and jewel balances with their shortcuts into
/// the shop, and a menu with the notice page, the mailbox, the settings window and the lounge
/// page; a badge on the menu and on the mailbox entry while mail waits.
class LobbyTopUI : public engine::Component {
    ENGINE_COMPONENT(LobbyTopUI)
public:
    static void Reflect(engine::TypeBuilder<LobbyTopUI>& builder);

    engine::Ref<engine::Text> _goldTxt;              ///< "Coin/Text"
    engine::Ref<engine::Text> _jewelTxt;             ///< "Jewel/Text"
    engine::Ref<engine::Button> _goldBuyBtn;         ///< "Coin/Button"
    engine::Ref<engine::Button> _jewelBuyBtn;        ///< "Jewel/Button"
    engine::Ref<engine::Button> _menuBtn;            ///< "SettingButton"
    engine::Ref<engine::GameObject> _settingNotice;  ///< "SettingButton/Notice"
    /// The menu list and, under it, its entries.
    engine::Ref<engine::GameObject> _settingListObj;
    engine::Ref<engine::Button> _settingListBack;  ///< "BgBack" under the list
    engine::Ref<engine::Button> _noticeBtn;        ///< "NoticeButton" under the list
    engine::Ref<engine::Button> _postBtn;          ///< "PostButton" under the list
    engine::Ref<engine::Button> _settingBtn;       ///< "SettingButton" under the list
    engine::Ref<engine::Button> _cafeBtn;          ///< "CafeButton" under the list
    engine::Ref<engine::GameObject> _postNotice;   ///< "PostButton/Notice" under the list
    /// The lobby's settings window.
    engine::Ref<OptionUI> _optionUI;
    /// Whether the menu list is shown.
    bool _setObjOn = false;

    /// The notice page in the player's language ("lang=kr" for Korean, "lang=en" otherwise).
    static std::string NoticePageUrl();

    /// Both balance labels.
    void SetTopUI();
    void GoldSetting();
    void JewelSetting();
    /// Asks for the mail count and sets both badges from a successful answer.
    void MailCheck();
    void SetTextLocal();
    void ClickGoldBtn();
    void ClickJewelBtn();
    void ClickMenuBtn();
    void ClickMenuBackBtn();
    void ClickPostBtn();
    void ClickSettingBtn();
    void ClickNotice();
    void ClickCafeBtn();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void ShowList(bool on);
};
