#pragma once

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "state/MailActionResultType.h"
#include "state/RequestCallback.h"

#include <vector>

class HomeUIController;
class MailUIUnit;

/// The older home panel's mail popup: one row per mail (at most 50), each receiving its
/// attachment or deleting a plain mail. Every showing and every receipt asks for the list again;
/// the rows are rebuilt in the frame after an answer.
class PopupUIMail : public engine::Component {
    ENGINE_COMPONENT(PopupUIMail)
public:
    static void Reflect(engine::TypeBuilder<PopupUIMail>& builder);

    static constexpr const char* kRowPrefab = "prefab/LobbyUI/UIUnit/MailUIUnit";

    engine::Ref<engine::GameObject> mailPopupBackground;  ///< "Background"
    engine::Ref<engine::Text> mailTitle;                  ///< "Title"
    engine::Ref<engine::Text> NoMailNoticeText;           ///< "NoMail"
    engine::Ref<engine::Button> closeButton;              ///< "CloseButton"
    bool isNeedMailUpdate = false;
    std::vector<engine::Ref<MailUIUnit>> mailUIList;
    engine::Ref<HomeUIController> homeController;

    void InitUI(HomeUIController* controller);
    void HideMailPopup();
    void MailListCallback(const WebRequestPtr& www, bool isSuccess);
    void MailActionCallback(const WebRequestPtr& www, MailActionResultType result);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void RequestMailList();
    void BuildRows();
};
