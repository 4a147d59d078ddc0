/*
 * Requests the growth missions each time the window is shown and lists them by group under two
 * tabs. Replies pass through ReadReply into _growthData, from which the tab dots and the rows are
 * built, so it must be set before either is drawn. ShowTab switches the whole view to a group,
 * while RefreshUI rereads the missions after a claim and replaces the dots and rows alone. SetUI
 * appends rows, so its callers empty the list with ResetItemList first.
 */
#include "events/GrowthGuideUI.h"

#include <string>

#include "common_ui/LobbyHub.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "events/GrowthGuideItem.h"
#include "events/GrowthGuideRewardPopup.h"
#include "platform/WebRequest.h"
#include "state/EventRequests.h"
#include "state/GameData.h"

ENGINE_REGISTER_COMPONENT(GrowthGuideUI);

void GrowthGuideUI::Reflect(engine::TypeBuilder<GrowthGuideUI>& builder) {
    builder.Base<LobbyWindow>()
        .Child("_armyTab", &GrowthGuideUI::_armyTab, "LegionTab")
        .Child("_battleTab", &GrowthGuideUI::_battleTab, "ExperienceTab")
        .Child("_scroll", &GrowthGuideUI::_scroll, "Scroll")
        .Child("_contentTrans", &GrowthGuideUI::_contentTrans, "Scroll/Content")
        .Child("_guideItem", &GrowthGuideUI::_guideItem, "GrowthGuideItem")
        .Child("_charImage", &GrowthGuideUI::_charImage, "TitleCharacter")
        .Child("_exitBtn", &GrowthGuideUI::_exitBtn, "ExitBtn")
        .Child("_rewardPopup", &GrowthGuideUI::_rewardPopup, "GrowthGuideRewardPopup");
}

void GrowthGuideUI::OnEnable() {
    LobbyWindow::OnEnable();
    // The reply may come after the window is destroyed; the reference then tests false and the
    // reply is dropped.
    engine::Ref<GrowthGuideUI> self(this);
    GameData::GetInstance()->Send(EventRequests::RequestGetGrowthMissionInfo{},
                                  [self](const WebRequestPtr& request) {
                                      if (self)
                                          self->CallbackGrowthGuide(request);
                                  });
    // A tab's button sits on the tab's own object. A missing tab or button is skipped, and the
    // window works without it.
    auto bind = [this](GeneralTabUI* tab, void (GrowthGuideUI::*handler)()) {
        auto* button = tab ? tab->GetGameObject()->GetComponent<engine::Button>() : nullptr;
        if (button)
            BindWhileEnabled(button->onClick, [this, handler] { (this->*handler)(); });
    };
    bind(_armyTab.Get(), &GrowthGuideUI::ClickArmyTab);
    bind(_battleTab.Get(), &GrowthGuideUI::ClickBattleTab);
    if (_exitBtn)
        BindWhileEnabled(_exitBtn->onClick, [this] { ClickExitBtn(); });
}

void GrowthGuideUI::OnDisable() {
    LobbyWindow::OnDisable();
    // The popup goes with the window rather than waiting open for the next showing.
    if (_rewardPopup)
        _rewardPopup->GetGameObject()->SetActive(false);
    // The rows go but _growthData stays, so a tab tapped on the next showing before its reply
    // arrives lists the missions read last.
    ResetItemList();
}

// Turns a reply into missions, or into nothing when the request is missing, failed or unreadable.
// The failure notice is opened only while the window is shown, so a late reply does not disturb
// the player elsewhere.
std::optional<GrowthMissionData> GrowthGuideUI::ReadReply(const WebRequestPtr& request) {
    auto data = request && request->Succeeded() ? EventRequests::ReadGrowthMissions(request->Text())
                                                : std::nullopt;
    if (!data) {
        LobbyHub* hub = LobbyHub::Find();
        if (hub && IsShown())
            hub->OpenRequestFailedNotice(request ? request->Error() : std::string());
    }
    return data;
}

void GrowthGuideUI::CallbackGrowthGuide(const WebRequestPtr& request) {
    // A failed read empties the stored missions as well, so the dots go off and the army tab opens
    // with no rows.
    _growthData = ReadReply(request);
    TabNoticeCheck();
    ClickArmyTab();
}

// Missions are opened in order, so this count also gives the next one: with 3 taken in a group,
// the mission with index 4 is the one to claim.
int GrowthGuideUI::TakenCount(const std::vector<GrowthMission>& mission, int missionGroup) {
    int taken = 0;
    for (const GrowthMission& entry : mission) {
        if (entry.mission_group == missionGroup && entry.is_take_reward == 1)
            ++taken;
    }
    return taken;
}

void GrowthGuideUI::TabNoticeCheck() {
    const std::pair<GeneralTabUI*, int> tabs[] = {{_armyTab.Get(), kArmyGroup},
                                                  {_battleTab.Get(), kBattleGroup}};
    for (const auto& [tab, group] : tabs) {
        engine::GameObject* dot = tab ? tab->GetGameObject()->FindChild("Notice") : nullptr;
        if (!dot)
            continue;
        // The dot looks at the next mission in order and no other. With 3 taken, mission 4 at 10
        // of 10 lights it, while a finished mission 5 does not, since its row is still locked.
        // Without missions the dot is switched off.
        bool on = false;
        if (_growthData) {
            const int taken = TakenCount(_growthData->growth, group);
            for (const GrowthMission& entry : _growthData->growth) {
                if (entry.mission_group == group && entry.mission_idx == taken + 1 &&
                    entry.user_progress >= entry.mission_goal)
                    on = true;
            }
        }
        dot->SetActive(on);
    }
}

void GrowthGuideUI::ResetItemList() {
    for (const engine::Ref<GrowthGuideItem>& row : _guideItemList) {
        if (row)
            engine::Object::Destroy(row->GetGameObject());
    }
    // Emptied with the rows, so the next fill does not keep references to destroyed ones.
    _guideItemList.clear();
}

void GrowthGuideUI::SetUI(const std::vector<GrowthMission>& mission, int missionGroup) {
    if (!_guideItem)
        return;
    // Counted over the whole list before a row is made, because each row needs the final count to
    // tell whether it is locked.
    const int taken = TakenCount(mission, missionGroup);
    for (const GrowthMission& entry : mission) {
        if (entry.mission_group != missionGroup)
            continue;
        engine::GameObject* made =
            engine::Object::Instantiate(_guideItem->GetGameObject(), _contentTrans.Get());
        if (!made)
            continue;
        made->SetActive(true);
        made->GetTransform()->SetLocalPosition({0, 0, 0});
        made->GetTransform()->SetLocalScale({1, 1, 1});
        auto* row = made->GetComponent<GrowthGuideItem>();
        if (!row)
            continue;
        row->SetItem(entry, taken);
        // Recorded so that ResetItemList can destroy it; a row left out of the list would stay
        // under the content beside the next fill.
        _guideItemList.emplace_back(row);
    }
}

void GrowthGuideUI::ShowTab(int missionGroup) {
    const bool army = missionGroup == kArmyGroup;
    if (_armyTab)
        army ? _armyTab->TabEnable() : _armyTab->TabDisable();
    if (_battleTab)
        army ? _battleTab->TabDisable() : _battleTab->TabEnable();
    if (_scroll && _scroll->content) {
        // Back to the top; the horizontal position stays.
        engine::RectTransform* content = _scroll->content.Get();
        // Stopping the movement matters as much as the position: a list still gliding from a swipe
        // would drift away from the top again.
        content->SetAnchoredPosition({content->AnchoredPosition().x, 0.0f});
        _scroll->StopMovement();
    }
    if (_charImage) {
        _charImage->sprite = engine::Resources::Load<engine::Sprite>(
            army ? "Sprites/Lobby/GrowthGuide/GrowthGuide_TitleCharacter2"
                 : "Sprites/Lobby/GrowthGuide/GrowthGuide_TitleCharacter");
        // The size follows the picture just loaded; when none was found the image keeps its
        // present size.
        if (_charImage->sprite)
            _charImage->SetNativeSize();
    }
    // Cleared even when no missions are stored, so the rows of the other tab do not stay under
    // this one.
    ResetItemList();
    if (_growthData)
        SetUI(_growthData->growth, missionGroup);
}

void GrowthGuideUI::ClickArmyTab() {
    ShowTab(kArmyGroup);
}

void GrowthGuideUI::ClickBattleTab() {
    ShowTab(kBattleGroup);
}

// Leaves the tabs' look, the scroll position and the title picture alone, so the group passed
// should be that of the tab on show. A group that is neither of the two leaves the list empty.
void GrowthGuideUI::RefreshUI(int missionGroup) {
    engine::Ref<GrowthGuideUI> self(this);
    const bool sent = GameData::GetInstance()->Send(
        EventRequests::RequestGetGrowthMissionInfo{},
        [self, missionGroup](const WebRequestPtr& request) {
            if (!self)
                return;
            self->_growthData = self->ReadReply(request);
            self->TabNoticeCheck();
            self->ResetItemList();
            if (self->_growthData && (missionGroup == kArmyGroup || missionGroup == kBattleGroup))
                self->SetUI(self->_growthData->growth, missionGroup);
            // Comes last, after the new rows are bound and also after a failed read, so taps are
            // let through again once the old rows have been dropped.
            self->ClaimSettled();
        });
    // No reply will come to end the claim's wait, so it ends here.
    if (!sent)
        ClaimSettled();
}

void GrowthGuideUI::ClickExitBtn() {
    // Hiding the window leads to OnDisable, which closes the popup and destroys the rows.
    GetGameObject()->SetActive(false);
}
