#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "common_ui/LobbyWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/DateTime.h"
#include "state/RequestCallback.h"
#include "state/SecretShopData.h"

class SecretShopItem;

/// The secret shop of the adventure hub: a time-limited list of offers paid in hero tokens, the
/// token balance and a countdown to the end of the sale. Each showing reads the list; the rows
/// go when the panel is hidden.
class SecretShopUI : public LobbyWindow {
    ENGINE_COMPONENT(SecretShopUI)
public:
    static void Reflect(engine::TypeBuilder<SecretShopUI>& builder);

    /// The list of the showing's first load.
    std::optional<SecretShopData> _shopData;
    /// The rows, in offer order.
    std::vector<engine::Ref<SecretShopItem>> _shopItemList;
    platform::DateTime _endTime;

    engine::Ref<engine::Text> _tokenText;         ///< "Token/Text"
    engine::Ref<engine::Text> _timeText;          ///< "Time/Text"
    engine::Ref<engine::Button> _backBtn;         ///< "BackBtn"
    engine::Ref<engine::GameObject> _listParent;  ///< "ItemList"
    engine::Ref<SecretShopItem> _baseItem;        ///< "BaseItem", the hidden row template

    void CallbackSecretShop(const WebRequestPtr& www, bool isSuccess);
    /// Builds the rows from _shopData and starts the countdown.
    void SetUI();
    /// Reads the list again and refills the rows with the new purchases, then the token text;
    /// `answered` runs once the reply was handled (at once when nothing could be sent).
    void ResetLiveOnUI(std::function<void()> answered = {});
    void CallbackSecretShopReset(const WebRequestPtr& www, bool isSuccess);
    /// Destroys the rows.
    void ResetScroll();
    void ClickBackBtn();
    /// The countdown: at once, then every 5 seconds while shown.
    engine::Routine LeftTimeRoutine();

protected:
    void OnBackKey() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowTokens();
    /// Counts the showings, so that a reply meant for an earlier one builds nothing.
    int showing_ = 0;
};
