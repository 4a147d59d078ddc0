#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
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
    /// The rows are rebuilt in the next frame.
    bool isNeedMailUpdate = false;
    /// The rows shown.
    std::vector<engine::Ref<MailUIUnit>> mailUIList;
    /// The panel that opened the popup.
    engine::Ref<HomeUIController> homeController;

    /// Titles the popup, takes the receipts' results, asks for the list and draws the rows held.
    void InitUI(HomeUIController* controller);
    /// The close button: the panel resets and redraws.
    void HideMailPopup();
    /// A list answer: rows rebuilt next frame, or the failure notice.
    void MailListCallback(const WebRequestPtr& www, bool isSuccess);
    /// A receipt's result: a notice for a failure, then the list again.
    void MailActionCallback(const WebRequestPtr& www, MailActionResultType result);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void RequestMailList();
    void BuildRows();
};
