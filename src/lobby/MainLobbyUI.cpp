/*
 * Runs the lobby's main screen: it draws the player's data, gathers fresh state from the server
 * and opens the other windows. Awake links widgets and resets the battle state, Start does the
 * one-time offers, and OnEnable redraws and sends a batch of independent requests whose replies
 * may come in any order. Reply handlers that touch this screen hold a Ref and test it first. The
 * level-up button needs two replies, so levelIn_, levelRewardIn_ and show_ make it wait for both
 * from the same showing. Badges are drawn from the event notice and attendance kept in GameData.
 */
#include "lobby/MainLobbyUI.h"

#include <string_view>

#include "arena/RankingUI.h"
#include "battle/BattleManager.h"
#include "battle/PickingManager.h"
#include "characters/PlayerInfoUI.h"
#include "common_ui/UrgentNotice.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "events/AttendenceUI.h"
#include "events/GrowthGuideUI.h"
#include "events/LevelPassUI.h"
#include "events/MissionUI.h"
#include "guild/ChatUI.h"
#include "lobby/BoxRewardUI.h"
#include "lobby/IdleBoxRewardUI.h"
#include "lobby/LobbyTopUI.h"
#include "lobby/RewardBox.h"
#include "lobby/StageItem.h"
#include "lobby/UIManager.h"
#include "login/WebViewUI.h"
#include "platform/Format.h"
#include "platform/WebRequest.h"
#include "services/SoundManager.h"
#include "state/ChatData.h"
#include "state/EventRequests.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/ModeManager.h"
#include "state/ProfileUserInfo.h"
#include "state/RecievedLevel.h"
#include "state/RequestActions.h"
#include "state/ShopRequests.h"
#include "state/StageRequests.h"
#include "state/UrgentNoticeData.h"
#include "state/UserRequests.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"
#include "tables/PlayerExpData.h"
#include "tables/ProfileItemData.h"
#include "tables/StageDatas.h"

ENGINE_REGISTER_COMPONENT(MainLobbyUI);

namespace {

/// The reply text of a finished request; empty for none.
std::string_view ReplyOf(const WebRequestPtr& www) {
    // The view owns no text, so callers parse or copy it within the reply callback and do not keep
    // it.
    return www ? std::string_view(www->Text()) : std::string_view();
}

// The badge is the button's child named "Notice"; a button without one is left alone.
void SetBadge(engine::Button* button, bool on) {
    if (!button)
        return;
    if (engine::GameObject* notice = button->GetGameObject()->FindChild("Notice"))
        notice->SetActive(on);
}

}  // namespace

void MainLobbyUI::Reflect(engine::TypeBuilder<MainLobbyUI>& builder) {
    // Optional marks the two reward chests as children the layout may lack, which is why
    // RewardBoxInit tests each of them.
    constexpr engine::ChildRule optional{.optional = true};
    builder.Child("_userNameTxt", &MainLobbyUI::_userNameTxt, "PlayerInfo/Name")
        .Child("_battlePowerTxt", &MainLobbyUI::_battlePowerTxt, "PlayerInfo/BattlePower/Text")
        .Child("_expTxt", &MainLobbyUI::_expTxt, "PlayerInfo/Exp/GaugeBtn/ExpTxt")
        .Child("_startBtnStageText", &MainLobbyUI::_startBtnStageText,
               "BattleStartButton/CurrentStage")
        .Child("_StartBtn", &MainLobbyUI::_StartBtn, "BattleStartButton")
        .Child("_playerInfoBtn", &MainLobbyUI::_playerInfoBtn, "PlayerInfo/DetailButton")
        .Child("_attendenceBtn", &MainLobbyUI::_attendenceBtn, "TopLeftButtons/AttendButton")
        .Child("_rankBtn", &MainLobbyUI::_rankBtn, "TopLeftButtons/RankButton")
        .Child("_missionBtn", &MainLobbyUI::_missionBtn, "TopLeftButtons/MissionButton")
        .Child("_growthGuideBtn", &MainLobbyUI::_growthGuideBtn, "TopLeftButtons/GrowthGuideButton")
        .Child("_chatBtn", &MainLobbyUI::_chatBtn, "TopLeftButtons/ChatButton")
        .Child("_levelUpBtn", &MainLobbyUI::_levelUpBtn, "PlayerInfo/Exp/LevelUpBtn")
        .Child("_expGaugeImg", &MainLobbyUI::_expGaugeImg, "PlayerInfo/Exp/Gauge")
        .Child("_frameImg", &MainLobbyUI::_frameImg, "PlayerInfo/ProfileImage/Frame")
        .Child("_iconImg", &MainLobbyUI::_iconImg, "PlayerInfo/ProfileImage")
        .Child("_markImg", &MainLobbyUI::_markImg, "PlayerInfo/Mark")
        .Child("_bonusBtn", &MainLobbyUI::_bonusBtn, "TopLeftButtons/BonusButton")
        .Child("_bonusObj", &MainLobbyUI::_bonusObj, "Bonus")
        .Child("_rewardBoxNormal", &MainLobbyUI::_rewardBoxNormal, "Rewards/IdleBox", optional)
        .Child("_rewardBoxSilver", &MainLobbyUI::_rewardBoxSilver, "Rewards/TimeBox", optional)
        .Field("_boxRewardUI", &MainLobbyUI::_boxRewardUI)
        .Field("_idleBoxRewardUI", &MainLobbyUI::_idleBoxRewardUI)
        .Field("_attendenceUI", &MainLobbyUI::_attendenceUI)
        .Field("_missionUI", &MainLobbyUI::_missionUI)
        .Field("_rankingUI", &MainLobbyUI::_rankingUI)
        .Field("_growthGuideUI", &MainLobbyUI::_growthGuideUI)
        .Field("_chatUI", &MainLobbyUI::_chatUI)
        .Field("_webViewUI", &MainLobbyUI::_webViewUI)
        .Child("_battleText", &MainLobbyUI::_battleText, "BattleStartButton/Text")
        .Child("_missionText", &MainLobbyUI::_missionText, "TopLeftButtons/MissionButton/Text")
        .Child("_rankText", &MainLobbyUI::_rankText, "TopLeftButtons/RankButton/Text")
        .Field("_urgentNotice", &MainLobbyUI::_urgentNotice);
}

void MainLobbyUI::Awake() {
    engine::LinkChildren(*this);
    _stageItems.clear();
    // A missing child still adds an empty entry. SetStageItem derives both the stage number and
    // the position from the index, so leaving gaps out would shift every later stage.
    for (int i = 0; i < kStageItemCount; ++i) {
        engine::GameObject* child =
            GetGameObject()->FindChild("Stage/StageItem_" + std::to_string(i));
        StageItem* item = child ? child->GetComponent<StageItem>() : nullptr;
        if (item)
            item->InitUI();
        _stageItems.emplace_back(item);
    }
    // Whatever battle was left, its state goes now: boards, unit lists, results, the selected
    // deck; the whole inventory is read again.
    BattleManager::GetInstance()->Reset_BattleManager();
}

void MainLobbyUI::Start() {
    if (_battleText)
        _battleText->text = LocalManager::GetStr("20334");
    if (_missionText)
        _missionText->text = LocalManager::GetStr("20035");
    if (_rankText)
        _rankText->text = LocalManager::GetStr("20174");
    GameData* data = GameData::GetInstance();
    if (data->heroGetTutorialOn) {
        // The handler captures nothing and finds the hub when the reply is in, so it does not
        // depend on this screen still existing. The flag is cleared before the reply is parsed, so
        // a reply without a usable character code also ends the offer.
        data->Send(UserRequests::RequestGetTutorialHero{}, [](const WebRequestPtr& www) {
            GameData::GetInstance()->heroGetTutorialOn = false;
            const auto code = platform::ParseInt(ReplyOf(www));
            const CharacterData* character = code && GameBalance::characterData
                                                 ? GameBalance::characterData->GetCharacter(*code)
                                                 : nullptr;
            UIManager* hub = UIManager::FindInScene();
            if (character && hub)
                hub->OpenCharacterGacha(character, nullptr, nullptr);
        });
    }
    // The flag lives in GameData, not in this screen, so coming back to the lobby does not open
    // the notice page again while it stands.
    if (!data->_logined) {
        data->_logined = true;
        OpenWebView(LobbyTopUI::NoticePageUrl());
    }
}

void MainLobbyUI::OnEnable() {
    // Numbers this showing, so that the level replies of an earlier one can be told apart and
    // dropped.
    ++show_;
    GameData* data = GameData::GetInstance();
    engine::Ref<MainLobbyUI> self(this);

    // 1. Attendance: asked for until one record was kept; after that only the badges.
    if (data->myAttendance) {
        EventReceivableCheck();
    } else if (data->userId) {
        data->Send(
            EventRequests::GetAttendanceInfoFromServer{}, [self](const WebRequestPtr&, bool ok) {
                if (!self)
                    return;
                // The window opens by itself only if the request succeeded and the first record is
                // not marked as taken. The badge check follows in either case, and comes after the
                // reply because AttendenceBtnNotice needs the attendance record.
                const auto& attendance = GameData::GetInstance()->myAttendance;
                if (ok && attendance && attendance->userInfo && !attendance->userInfo->empty() &&
                    attendance->userInfo->front().isTakeReward != 1) {
                    self->ShowOver(self->_attendenceUI.Get());
                }
                self->EventReceivableCheck();
            });
    } else {
        // Without a user id no attendance is requested; the badges are still refreshed.
        EventReceivableCheck();
    }

    // 2, 7. The buttons, attached while shown.
    const std::pair<engine::Button*, void (MainLobbyUI::*)()> buttons[] = {
        {_levelUpBtn.Get(), &MainLobbyUI::ClickLevelPass},
        {_StartBtn.Get(), &MainLobbyUI::ClickStartGame},
        {_playerInfoBtn.Get(), &MainLobbyUI::ClickPlayerInfoButton},
        {_attendenceBtn.Get(), &MainLobbyUI::ClickAttendBtn},
        {_rankBtn.Get(), &MainLobbyUI::ClickRankBtn},
        {_chatBtn.Get(), &MainLobbyUI::ClickChatBtn},
        {_missionBtn.Get(), &MainLobbyUI::ClickMissionUI},
        {_growthGuideBtn.Get(), &MainLobbyUI::ClickGrowthGuideUI},
        {_bonusBtn.Get(), &MainLobbyUI::ClickBonusBtn},
    };
    // The member pointer is copied into the lambda, since the table ends with this call while the
    // binding lives on.
    for (const auto& [button, handler] : buttons) {
        if (button)
            BindWhileEnabled(button->onClick, [this, h = handler] { (this->*h)(); });
    }

    // 3. Name.
    SetUserName();

    // 4. Battle power, from the held inventory or once it has been read again.
    if (GameData::InvenData.GetInvenData(ZUG::eDeckIndex::ArenaDef)) {
        DrawBattlePower();
    } else {
        // The result flag is ignored: after a failed read the rating is drawn from whatever
        // InvenData holds.
        data->Send(StageRequests::GetInventoryAllFromServer{}, [self](const WebRequestPtr&, bool) {
            if (self)
                self->DrawBattlePower();
        });
    }

    // 5, 12. Level and level rewards: the button is decided once both are in.
    levelIn_ = false;
    // Both flags start over with each showing; otherwise one new reply could be combined with the
    // leftover flag of the previous showing and decide the button too early.
    levelRewardIn_ = false;
    // Copied into both level callbacks. If the lobby is hidden and shown again while a request is
    // out, show_ goes from 4 to 5, say, and the reply that carries 4 is ignored.
    const int show = show_;
    data->Send(UserRequests::GetUserLevel{}, [self, show](const WebRequestPtr&, bool) {
        if (!self || self->show_ != show)
            return;
        // Comes before the decision because it sets expFull_, which DecideLevelUpButton reads.
        self->DrawLevel();
        self->levelIn_ = true;
        self->DecideLevelUpButton();
    });

    // 6. Portrait.
    SetProfile();

    // 8, 9. Stage strip and start button.
    SetStageItem();
    if (_startBtnStageText)
        _startBtnStageText->text = std::to_string(data->GetNextStage());
    // With 200 stages in the table, 199 cleared leaves the start button usable and 200 disables
    // it. A table that is not loaded counts as 0 stages, which disables the button as well.
    const int stageCount =
        GameBalance::stageData ? static_cast<int>(GameBalance::stageData->stages.size()) : 0;
    if (_StartBtn && data->clearedStage >= stageCount) {
        _StartBtn->interactable = false;
        if (auto* image = _StartBtn->GetGameObject()->GetComponent<engine::Image>())
            image->sprite = engine::Resources::Load<engine::Sprite>("Sprites/Common/DisableButton");
        for (const char* light : {"StarLight", "BattleStartButtonLight"}) {
            if (engine::GameObject* child = _StartBtn->GetGameObject()->FindChild(light))
                child->SetActive(false);
        }
    }

    // 10. Server time.
    data->Send(UserRequests::GetCurrentTimeFromServer{}, [](const WebRequestPtr& www) {
        // The quotes around the time are stripped before parsing. Text that does not parse leaves
        // the hub's time unchanged.
        std::string text(ReplyOf(www));
        std::erase(text, '"');
        const auto time = platform::DateTime::Parse(text);
        UIManager* hub = UIManager::FindInScene();
        if (time && hub)
            hub->SetLobbyTime(*time);
    });

    // 11. Bonus events, then the reward chests.
    data->Send(UserRequests::RequestGetBonusEventList{}, [self](const WebRequestPtr& www, bool) {
        auto bonus = ReadRecord<BonusEventData>("_bonusEvent", ReplyOf(www));
        if (!bonus)
            return;
        // Stored before self is tested, so the events are kept even if the lobby has closed
        // meanwhile. It also has to precede OpenBonusText, which reads them back from GameData and
        // not from this reply.
        GameData::GetInstance()->SetCurrentBonusEventData(*bonus);
        if (!self)
            return;
        const bool any = bonus->_bonusEvent && !bonus->_bonusEvent->empty();
        if (self->_bonusBtn)
            self->_bonusBtn->GetGameObject()->SetActive(any);
        if (any)
            self->OpenBonusText();
        // Sent from inside this handler so that the chests are set up after the bonus events are
        // stored.
        self->RequestRewardBox();
    });

    // 12.
    data->Send(UserRequests::GetRecievedRewardLevelList{}, [self, show](const WebRequestPtr& www) {
        if (!self || self->show_ != show)
            return;
        // The reply counts as in even when it cannot be read; claimsKnown_ tells
        // DecideLevelUpButton whether there are claim counts to compare. Without that, an
        // unreadable reply would keep the button from being decided by experience alone.
        self->CheckRecievedLevel(www);
        self->levelRewardIn_ = true;
        self->DecideLevelUpButton();
    });

    // 13. Urgent notice.
    data->Send(UserRequests::RequestGetNotice{}, [self](const WebRequestPtr& www, bool ok) {
        if (!self || !ok)
            return;
        // The notice object is switched on only for a readable record with isShow 1; in the other
        // cases it is left as it is.
        const auto notice = ReadRecord<UrgentNoticeData>("", ReplyOf(www));
        if (!notice || notice->isShow != 1 || !self->_urgentNotice)
            return;
        self->_urgentNotice->GetGameObject()->SetActive(true);
        self->_urgentNotice->SetNotice(*notice);
    });

    // 14. Chat.
    if (data->_chatData)
        data->_chatData->ConnectionCheck();
}

// --- Drawing ------------------------------------------------------------------------------------

void MainLobbyUI::SetUserName() {
    if (!_userNameTxt)
        return;
    GameData* data = GameData::GetInstance();
    std::string name;
    // Guild short name "ABC" and nickname "Nick" give "ABC_Nick"; without a guild or a short name
    // the nickname stands alone.
    if (data->_userGuildData && !data->_userGuildData->guild_short_name.empty())
        name = data->_userGuildData->guild_short_name + "_";
    _userNameTxt->text = name + data->UserNick();
}

void MainLobbyUI::NameChange() {
    SetUserName();
}

void MainLobbyUI::SetProfile() {
    const auto& table = GameBalance::profileItemData;
    if (!table)
        return;
    const GameData* data = GameData::GetInstance();
    // An id without a row in the table yields a null sprite, so the frame or icon loses its old
    // picture instead of keeping it.
    auto sprite = [](const ProfileItem* item) {
        return item ? engine::Resources::Load<engine::Sprite>(item->itemImage) : nullptr;
    };
    if (_frameImg)
        _frameImg->sprite = sprite(table->GetProfile(data->profile_borderline));
    if (_iconImg)
        _iconImg->sprite = sprite(table->GetProfile(data->profile_icon));
    if (_markImg) {
        const ProfileItem* mark = table->GetProfile(data->profile_mark);
        // A mark whose acquireType is 0 is treated like no mark: the whole object is hidden and
        // its sprite is not loaded.
        const bool shown = mark && mark->acquireType != 0;
        _markImg->GetGameObject()->SetActive(shown);
        if (shown)
            _markImg->sprite = sprite(mark);
    }
}

// OnEnable calls this once the arena defence deck is held or the inventory request has been
// answered, as the rating is computed from InvenData. The format groups digits, so 12345 reads
// 12,345 and zero still shows as 0.
void MainLobbyUI::DrawBattlePower() {
    if (UIManager* hub = UIManager::FindInScene())
        hub->SetHeroOnShip();
    if (_battlePowerTxt)
        _battlePowerTxt->text = platform::Format(
            "{0:#,###0}", GameData::InvenData.GetDeckPowerRating(ZUG::eDeckIndex::ArenaDef));
}

void MainLobbyUI::DrawLevel() {
    // The table's expHigh values are running totals, so the bar measures progress within the
    // level. At level 5 with exp 1250, and expHigh 1000 for level 4 and 1500 for level 5, e
    // becomes 250 and h 500: the bar is half full and the text reads 50%.
    GameData* data = GameData::GetInstance();
    float e = static_cast<float>(data->exp);
    float h = 0.0f;
    bool haveRow = false;
    const auto& table = GameBalance::playerExpData;
    if (table && !table->playerExp.empty()) {
        // Level 1 has no level below to subtract, so its span is the first row's total. This
        // relies on the table starting with level 1.
        if (data->level == 1) {
            h = static_cast<float>(table->playerExp.front().expHigh);
            haveRow = true;
        } else {
            float l = 0.0f;
            // Reads the whole table to pick up the rows of this level and the one below, so their
            // order does not matter here. If the lower row is missing, l stays 0 and the total is
            // used unshifted.
            for (const PlayerExp& row : table->playerExp) {
                if (row.level == data->level) {
                    h = static_cast<float>(row.expHigh);
                    haveRow = true;
                }
                if (row.level == data->level - 1)
                    l = static_cast<float>(row.expHigh);
            }
            e -= l;
            h -= l;
        }
    }
    float ratio = 1.0f;
    // Stays false when the bar is full only for want of a usable row, so such a bar cannot bring
    // up the level-up button by itself.
    expFull_ = false;
    // A level the table does not know, or one without a span, shows a full bar.
    if (haveRow && h > 0.0f) {
        ratio = e / h;
        expFull_ = e >= h;
    }
    // The cast cuts off the fraction: a ratio of 0.999 reads 99%, and 100% appears only once the
    // level's span is filled.
    if (_expTxt)
        _expTxt->text = std::to_string(static_cast<int>(ratio * 100.0f)) + "%";
    if (_expGaugeImg)
        _expGaugeImg->SetFillAmount(ratio);
}

// Only the lengths of the two claim lists are kept. An unreadable reply returns early and leaves
// the earlier counts and claimsKnown_ as they were.
void MainLobbyUI::CheckRecievedLevel(const WebRequestPtr& www) {
    const auto received = ReadRecord<RecievedLevel>("", ReplyOf(www));
    if (!received)
        return;
    freeClaims_ = static_cast<int>(received->free.size());
    paidClaims_ = static_cast<int>(received->paid.size());
    claimsKnown_ = true;
}

void MainLobbyUI::DecideLevelUpButton() {
    // Called after each of the two replies; the first call ends here and the second one decides.
    if (!levelIn_ || !levelRewardIn_ || !_levelUpBtn)
        return;
    // The claims are compared with the level of the level reply, whichever came first.
    const GameData* data = GameData::GetInstance();
    // Owners of the growth package are measured by the paid list, others by the free one. One
    // claim per level is expected: at level 12, 11 claims mean a reward is waiting and 12 mean
    // none is. Full experience shows the button regardless of the claims.
    const int claims = data->is_purchased_growup ? paidClaims_ : freeClaims_;
    const bool rewardWaiting = claimsKnown_ && claims != data->level;
    _levelUpBtn->GetGameObject()->SetActive(expFull_ || rewardWaiting);
}

// Renews the claim counts alone. The level and expFull_ from the last level reply are used again,
// and if that reply is still out, the decision waits for it.
void MainLobbyUI::LevelRewardCheck() {
    engine::Ref<MainLobbyUI> self(this);
    GameData::GetInstance()->Send(UserRequests::GetRecievedRewardLevelList{},
                                  [self](const WebRequestPtr& www) {
                                      if (!self)
                                          return;
                                      self->CheckRecievedLevel(www);
                                      self->levelRewardIn_ = true;
                                      self->DecideLevelUpButton();
                                  });
}

void MainLobbyUI::OpenBonusText() {
    const auto& bonus = GameData::GetInstance()->CurrentBonusEventData();
    if (!bonus || !bonus->_bonusEvent)
        return;
    std::string text;
    const auto& events = *bonus->_bonusEvent;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const BonusEvent& event = events[i];
        // A mode without a format adds nothing, not even its line break.
        if (event.bonus_mode_type < 1 || event.bonus_mode_type > 13)
            continue;
        // Mode 1 takes text 25182 and mode 13 takes 25194, which is why the range is checked
        // before the key is built.
        text += platform::Format(
            LocalManager::GetStr(std::to_string(25181 + event.bonus_mode_type)), event.bonus_value);
        // For this type the value is a percentage, and the sign is added here after the formatted
        // text.
        if (event.bonus_type == 2)
            text += "%";
        if (i + 1 < events.size())
            text += "\n";
    }
    if (!_bonusObj)
        return;
    if (engine::GameObject* child = _bonusObj->FindChild("Text")) {
        if (auto* label = child->GetComponent<engine::Text>())
            label->text = text;
    }
}

void MainLobbyUI::SetStageItem() {
    const int n = GameData::GetInstance()->GetNextStage();
    // Finds the first stage of the block of ten that holds the next stage. Stage 23 gives 21, and
    // 30 gives 21 too, because a multiple of ten closes its block instead of starting a new one.
    // Up to 10 the strip starts at 1.
    int first = 1;
    if (n > 10)
        first = n % 10 == 0 ? n - 9 : n - (n % 10) + 1;
    const auto& stages = GameBalance::stageData;
    for (int i = 0; i < static_cast<int>(_stageItems.size()); ++i) {
        StageItem* item = _stageItems[i].Get();
        if (!item)
            continue;
        const StageData* row = stages ? stages->GetStages(first + i) : nullptr;
        // Positions past the last stage of the table have no row: they stay hidden.
        item->GetGameObject()->SetActive(row != nullptr);
        if (!row)
            continue;
        // Places the items 60 apart from x -270: index 0 at -270, index 1 at -210, index 9 at 270.
        item->GetTransform()->SetLocalPosition({60.0f * static_cast<float>(i) - 270.0f, 0, 0});
        item->SetItem(*row);
    }
}

// --- Buttons ------------------------------------------------------------------------------------

void MainLobbyUI::ShowOver(engine::Component* screen) {
    // The cast also takes care of null, so button handlers can pass an unset window and nothing
    // happens. A component that is not a LobbyWindow is ignored in the same way.
    if (auto* window = dynamic_cast<LobbyWindow*>(screen))
        window->Open(true);
}

void MainLobbyUI::ClickStartGame() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    // The mode and the deck are left on the managers before the scene changes, because LoadScene
    // is given nothing but the scene's name.
    ModeManager::GetInstance()->ModeType = ZUG::eIngameModeType::Normal;
    PickingManager::GetInstance()->CurrentDeckIndex = static_cast<int>(ZUG::eDeckIndex::Normal);
    engine::SceneManager::LoadScene("StageScene");
}

void MainLobbyUI::ClickPlayerInfoButton() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    // The profile window opens from the reply, not from the click, so it is not shown empty while
    // the request is out. The hub is looked up at that point and may be gone, in which case
    // nothing opens.
    GameData::GetInstance()->Send(UserRequests::GetUserProfileInfo{}, [](const WebRequestPtr& www) {
        const auto info = ReadRecord<ProfileUserInfo>("", ReplyOf(www));
        UIManager* hub = UIManager::FindInScene();
        if (!hub || !hub->_playerInfoUI)
            return;
        if (!info) {
            // Nothing to show: the profile stays closed and the player hears why.
            hub->OpenRequestFailedNotice();
            return;
        }
        hub->_playerInfoUI->Open(true);
        hub->_playerInfoUI->SetPlayerInfo(*info);
    });
}

void MainLobbyUI::ClickAttendBtn() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    ShowOver(_attendenceUI.Get());
}

void MainLobbyUI::ClickRankBtn() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    ShowOver(_rankingUI.Get());
}

void MainLobbyUI::ClickMissionUI() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    ShowOver(_missionUI.Get());
}

void MainLobbyUI::ClickGrowthGuideUI() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    ShowOver(_growthGuideUI.Get());
}

void MainLobbyUI::ClickChatBtn() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    ShowOver(_chatUI.Get());
}

void MainLobbyUI::ClickBonusBtn() {
    // Toggles from the object's own active state, so no separate flag has to be kept in step.
    if (_bonusObj)
        _bonusObj->SetActive(!_bonusObj->ActiveSelf());
}

void MainLobbyUI::ClickLevelPass() {
    if (UIManager* hub = UIManager::FindInScene())
        hub->OpenLevelPass(false);
}

// --- Badges and entry points
// ----------------------------------------------------------------------

void MainLobbyUI::EventReceivableCheck() {
    GameData* data = GameData::GetInstance();
    engine::Ref<MainLobbyUI> self(this);
    // Redraws after a failed request too; the three badge methods then work from the notice
    // GameData already holds. They share this one request, so the badges change together.
    auto redraw = [self](const WebRequestPtr&, bool) {
        if (!self)
            return;
        self->AttendenceBtnNotice();
        self->MissionBtnNotice();
        self->GrowthBtnNotice();
    };
    data->Send(EventRequests::RequestGetEventReceivableInfo{}, redraw);
}

void MainLobbyUI::AttendenceBtnNotice() {
    GameData* data = GameData::GetInstance();
    const auto& attendance = data->myAttendance;
    // Without an attendance record the badge keeps its current state, even if the event notice has
    // something to report.
    if (!attendance || !attendance->userInfo || attendance->userInfo->empty())
        return;
    // An untaken attendance reward is enough to light the badge; otherwise either of the two event
    // flags does. With isTakeReward 1 and both flags 0 it goes out.
    bool on = attendance->userInfo->front().isTakeReward != 1;
    if (const auto& notice = data->EventNotice())
        on = on || notice->eventAttendance == 1 || notice->eventGrowup == 1;
    SetBadge(_attendenceBtn.Get(), on);
}

void MainLobbyUI::MissionRefresh() {
    if (_missionUI)
        _missionUI->MissionRefresh();
    // Redraws from the held notice without asking the server for it, whereas the chests are
    // requested anew.
    MissionBtnNotice();
    RequestRewardBox();
}

void MainLobbyUI::GrowthGuideRefresh(int missionGroup) {
    // Draws at once from the held notice, then a second time when the reply is in. The group
    // number travels in the callback so that the guide refreshes the group this call was made for.
    GrowthBtnNotice();
    engine::Ref<MainLobbyUI> self(this);
    GameData::GetInstance()->Send(EventRequests::RequestGetEventReceivableInfo{},
                                  [self, missionGroup](const WebRequestPtr&, bool) {
                                      if (!self)
                                          return;
                                      if (self->_growthGuideUI)
                                          self->_growthGuideUI->RefreshUI(missionGroup);
                                      self->GrowthBtnNotice();
                                  });
}

void MainLobbyUI::MissionBtnNotice() {
    // With no notice held, the badge is left as it is instead of being turned off.
    if (const auto& notice = GameData::GetInstance()->EventNotice())
        SetBadge(_missionBtn.Get(), notice->userCanGetMission == 1);
}

void MainLobbyUI::GrowthBtnNotice() {
    const auto& notice = GameData::GetInstance()->EventNotice();
    if (!notice || !_growthGuideBtn)
        return;
    SetBadge(_growthGuideBtn.Get(), notice->army == 1 || notice->battle == 1);
    // Once growthClear is 1 the whole button disappears, not just its badge. That is why the
    // button is tested above, although SetBadge accepts null.
    _growthGuideBtn->GetGameObject()->SetActive(notice->growthClear != 1);
}

void MainLobbyUI::OpenBoxRewardUI(RewardChest* chest) {
    if (!_boxRewardUI)
        return;
    // The chest windows are opened first and filled afterwards; EventShortCut does it the other
    // way round and passes the event on before opening.
    _boxRewardUI->Open(true, true);
    _boxRewardUI->SetUI(chest, nullptr);
}

void MainLobbyUI::OpenIdleBoxUI() {
    if (!_idleBoxRewardUI)
        return;
    _idleBoxRewardUI->Open(true, true);
    _idleBoxRewardUI->SetUI();
}

void MainLobbyUI::EventShortCut(int eventId) {
    if (!_attendenceUI)
        return;
    _attendenceUI->EventShortCut(eventId);
    _attendenceUI->Open(true);
}

void MainLobbyUI::OpenWebView(const std::string& url) {
    WebViewUI* panel = _webViewUI.Get();
    if (!panel)
        return;
    panel->GetGameObject()->SetActive(true);
    panel->SetWebView(url);
}

void MainLobbyUI::CloseAttendanceUI() {
    // Switches the window's object off directly instead of going through the LobbyWindow interface
    // that ShowOver uses.
    if (_attendenceUI)
        _attendenceUI->GetGameObject()->SetActive(false);
}

void MainLobbyUI::RequestRewardBox() {
    engine::Ref<MainLobbyUI> self(this);
    GameData::GetInstance()->Send(ShopRequests::RequestGetGachaBox{},
                                  [self](const WebRequestPtr&, bool ok) {
                                      // The reply only signals that the chests can be set up; its
                                      // contents are not read here. After a failure the chests
                                      // keep their present look.
                                      if (self && ok)
                                          self->RewardBoxInit();
                                  });
}

// Reached through RequestRewardBox, both when the lobby is shown and after MissionRefresh, so
// InitUI has to bear being called repeatedly on the same chest.
void MainLobbyUI::RewardBoxInit() {
    if (_rewardBoxNormal)
        _rewardBoxNormal->InitUI(kNormalChest);
    if (_rewardBoxSilver)
        _rewardBoxSilver->InitUI(kHeroChest);
}
