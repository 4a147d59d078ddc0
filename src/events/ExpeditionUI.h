#pragma once

#include <functional>

#include "common_ui/LobbyWindow.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "state/ExpeditionInfoData.h"
#include "state/RequestCallback.h"

class ExpeditionItem;
class ExpeditionStartPopup;
class ExpeditionResultPopup;

/// The expedition screen of the adventure hub: three fixed slots, each showing the expedition the
/// server offers for it and one action (unlock, send heroes, wait, collect). It shows itself when
/// the expedition state arrives and keeps the last state that read until the next load.
class ExpeditionUI : public LobbyWindow {
    ENGINE_COMPONENT(ExpeditionUI)
public:
    static void Reflect(engine::TypeBuilder<ExpeditionUI>& builder);

    engine::Ref<engine::Button> _backBtn;      ///< "BackBtn"
    engine::Ref<ExpeditionItem> _expedition1;  ///< "ExpeditionList/Expedition_1"
    engine::Ref<ExpeditionItem> _expedition2;  ///< "ExpeditionList/Expedition_2"
    engine::Ref<ExpeditionItem> _expedition3;  ///< "ExpeditionList/Expedition_3"
    /// The popups over the slots, linked in the layout; closed whenever the screen is hidden.
    engine::Ref<ExpeditionStartPopup> _startPopup;
    engine::Ref<ExpeditionResultPopup> _resultPopup;

    /// The last expedition state that read.
    ExpeditionInfoData _expeditionData;

    /// Requests the expedition state; the reply shows the screen and fills the slots. `answered`
    /// runs once the reply was handled, or at once when nothing could be sent (no user id).
    void ExpeditionDataLoad(std::function<void()> answered = {});
    void CallbackExpeditionInfo(const WebRequestPtr& reply, bool isSuccess);
    /// Fills the slots from _expeditionData.
    void SetUI();
    void SetExpeditionItem(ExpeditionItem* ex, const ExpeditionInfo& info, int userPurchase);
    /// Takes the unlock state an unlock answered with and fills the slots again.
    void SetUserPurchase(const ExpeditionUserPurchase& pur);
    /// Plays the click, has the adventure hub check its badges again and hides the screen.
    void ClickBackBtn();

protected:
    void OnBackKey() override;
    void OnEnable() override;
    void OnDisable() override;
};
