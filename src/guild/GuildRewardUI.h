#pragma once

#include <vector>

#include "common_ui/PressLock.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/RequestCallback.h"

class GuildRewardItem;

/// The guild season reward popup of the information panel: the boss-raid season reward table
/// for guilds, one row per raid tier, the guild's score and standing, and the claim button,
/// whose look follows the server's word on the player's reward (received, receivable, not).
/// Each showing asks for the claim state, then the table.
class GuildRewardUI : public engine::Component {
    ENGINE_COMPONENT(GuildRewardUI)
public:
    static void Reflect(engine::TypeBuilder<GuildRewardUI>& builder);

    /// The claim button's looks.
    enum class ClaimLook { Claimable, Received, NotClaimable };
    static constexpr const char* kClaimableSprite = "Sprites/Common/Post_YellowButton";
    static constexpr const char* kDisabledSprite = "Sprites/Common/DisableButton";

    engine::Ref<engine::Text> _scoreTxt;      ///< "MyRecord/Score"
    engine::Ref<engine::Text> _tierTxt;       ///< "MyRecord/Tier"
    engine::Ref<engine::Button> _receiveBtn;  ///< "MyRecord/Button"
    engine::Ref<engine::Image> _receiveImg;   ///< "MyRecord/Button"
    engine::Ref<engine::Text> _receiveTxt;    ///< "MyRecord/Button/Text"
    engine::Ref<engine::Button> _exitBtn;     ///< "ExitBtn"
    /// The table's rows in tier order: the row at index i shows raid tier i + 1 (layout).
    std::vector<engine::Ref<GuildRewardItem>> _rewardItemList;

    /// The check's reply: the claim look, then the table is asked for.
    void CheckCallback(const WebRequestPtr& www, bool isSuccess);
    /// The table's reply: the rows, the score and the standing.
    void SetRewardList(const WebRequestPtr& www, bool isSuccess);
    void ClickReceiveBtn();
    void ReceiveCallback(const WebRequestPtr& www, bool isSuccess);
    void ClickExitBtn();
    void SetClaimLook(ClaimLook look);

    /// The score text: M with one decimal above 1,000,000, whole K above 1000, else plain.
    static std::string ScoreText(int score);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    PressLock claimLock_;
};
