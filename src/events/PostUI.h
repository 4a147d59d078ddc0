#pragma once

#include <vector>

#include "common_ui/LobbyWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/MailActionResultType.h"
#include "state/RequestCallback.h"

class CharacterData;
class MailUnit;
class PostItem;

/// The mailbox: the player's mails, each received from its row, or all of them in turn behind
/// the loading overlay. The mails live on the server: the panel loads the list when shown, and
/// each receipt (GameData::ReceiveMail) grants its attachment and has the lobby refresh the
/// panel. Its widgets are set on the panel in the lobby scene.
class PostUI : public LobbyWindow {
    ENGINE_COMPONENT(PostUI)
public:
    static void Reflect(engine::TypeBuilder<PostUI>& builder);

    engine::Ref<PostItem> _postItemBase;                ///< the hidden row template
    engine::Ref<engine::GameObject> _postContentTrans;  ///< the list
    engine::Ref<engine::Button> _backBtn;
    engine::Ref<engine::Button> _receiveAllBtn;
    engine::Ref<engine::Text> _mailCountText;
    engine::Ref<engine::GameObject> _receiveUIObj;  ///< the received-character panel
    engine::Ref<engine::Image> _receiveRewardImg;
    engine::Ref<engine::Text> _receiveNameTxt;
    engine::Ref<engine::Text> _receiveCountTxt;
    engine::Ref<engine::Button> _receiveCheckBtn;

    /// The rows, in list order.
    std::vector<engine::Ref<PostItem>> _postItemList;
    /// A receive-all is under way: from its press until the list read after it has answered.
    bool _clickedBtn = false;

    /// Asks for the mail list; the panel hides at once when it cannot be asked for.
    void RequestStart();
    void MailListCallback(const WebRequestPtr& request, bool ok);
    /// One row per mail of GameData's list, the rows held before destroyed first.
    void SetPostList();
    /// After one receipt: asks for the list again; the panel hides when it cannot.
    void RequestRecieveOne();
    void MailListCallbackReceiveOne(const WebRequestPtr& request, bool ok);
    /// Brings the rows in line with the reloaded list.
    void ReceiveOnePost();
    /// Destroys every row.
    void ResetPosts();
    /// Receives every listed mail, one after the other, behind the loading overlay. The first
    /// receipt that fails or cannot start stops the rest; either way the list is read again.
    void ClickReceiveAllBtn();
    void ClickExitBtn();
    void ClickReceiveCheckBtn();
    /// Shows the received-character panel with the character's portrait and name.
    void RecievePopupOpen(const CharacterData* targetCharacter);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Makes a row for the mail at the end of the list.
    void AddRow(const MailUnit& mail);
    void ShowMailCount();
    /// A receipt of the receive-all ended.
    void ReceiveAllStep(MailActionResultType result);
    /// The receive-all stops before its end: the queue is dropped, the overlay hides, the
    /// failure notice shows and the list is read again.
    void ReceiveAllStopped();

    bool receivingAll_ = false;
};
