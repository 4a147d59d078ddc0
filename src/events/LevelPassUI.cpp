/*
 * Keeps the rows of the level pass in step with the claim lists on the server. Showing the window
 * asks for the lists, and CheckRecievedLevel builds the rows from the reply; ReloadUI asks again,
 * and that reply frees held rows and marks the existing ones anew. Both paths read their reply
 * through ReadReply and mark rows through Mark. They differ on failure: the first leaves no rows
 * and no lists, the reload keeps both as they were.
 */
#include "events/LevelPassUI.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "common_ui/LobbyHub.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "events/LevelPassItem.h"
#include "platform/WebRequest.h"
#include "state/GameData.h"
#include "state/UserRequests.h"
#include "tables/GameBalance.h"
#include "tables/PlayerExpData.h"

ENGINE_REGISTER_COMPONENT(LevelPassUI);

void LevelPassUI::Reflect(engine::TypeBuilder<LevelPassUI>& builder) {
    builder.Base<LobbyWindow>()
        .Child("_exitBtn", &LevelPassUI::_exitBtn, "BackBtn")
        .Field("_content", &LevelPassUI::_content)
        .Field("_packItem", &LevelPassUI::_packItem);
}

void LevelPassUI::OnEnable() {
    LobbyWindow::OnEnable();
    if (_exitBtn)
        BindWhileEnabled(_exitBtn->onClick, [this] { ClickExitBtn(); });
    // The reply may come after the panel is gone, so the callback tests self first.
    engine::Ref<LevelPassUI> self(this);
    GameData::GetInstance()->Send(UserRequests::GetRecievedRewardLevelList{},
                                  [self](const WebRequestPtr& request) {
                                      if (self)
                                          self->CheckRecievedLevel(request);
                                  });
}

void LevelPassUI::OnDisable() {
    LobbyWindow::OnDisable();
    ResetUI();
}

std::optional<RecievedLevel> LevelPassUI::ReadReply(const WebRequestPtr& request) {
    auto level = request && request->Succeeded() ? UserRequests::ReadRecievedLevel(request->Text())
                                                 : std::nullopt;
    if (!level) {
        // A window closed in the meantime fails without a notice.
        LobbyHub* hub = LobbyHub::Find();
        if (hub && IsShown())
            hub->OpenRequestFailedNotice(request ? request->Error() : std::string());
    }
    return level;
}

void LevelPassUI::CheckRecievedLevel(const WebRequestPtr& request) {
    _recievedLevel = ReadReply(request);
    if (!_recievedLevel) {
        ResetUI();
        return;
    }
    SetUI(*_recievedLevel);
}

// Needs a loaded playerExpData and an index inside it; both callers check this. The lists hold
// level numbers, not row indexes: for exp.level 5 with free {1, 5} and paid {1}, SetItem gets true
// and false.
void LevelPassUI::Mark(LevelPassItem& row, int index, const RecievedLevel& level) const {
    const PlayerExp& exp = GameBalance::playerExpData->playerExp[static_cast<std::size_t>(index)];
    auto has = [&exp](const std::vector<int>& levels) {
        return std::find(levels.begin(), levels.end(), exp.level) != levels.end();
    };
    row.packageCnt = 0;
    row.SetItem(exp, has(level.free), has(level.paid));
}

// Closing and reopening quickly can bring two replies; clearing first keeps the second from adding
// its rows to those of the first.
void LevelPassUI::SetUI(const RecievedLevel& level) {
    // Every reading builds the list anew.
    ResetUI();
    if (!GameBalance::playerExpData || !_packItem)
        return;
    const auto& rows = GameBalance::playerExpData->playerExp;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        engine::GameObject* made =
            engine::Object::Instantiate(_packItem->GetGameObject(), _content.Get());
        if (!made)
            continue;
        made->SetActive(true);
        made->GetTransform()->SetLocalScale({1, 1, 1});
        auto* row = made->GetComponent<LevelPassItem>();
        if (!row)
            continue;
        Mark(*row, static_cast<int>(i), level);
        _packItemList.emplace_back(row);
    }
}

void LevelPassUI::ReloadUI() {
    engine::Ref<LevelPassUI> self(this);
    GameData::GetInstance()->Send(UserRequests::GetRecievedRewardLevelList{},
                                  [self](const WebRequestPtr& request) {
                                      if (self)
                                          self->CheckRecievedLevelReload(request);
                                  });
}

void LevelPassUI::CheckRecievedLevelReload(const WebRequestPtr& request) {
    auto level = ReadReply(request);
    // A claim waiting for this reading no longer holds its row, whatever the reading gave.
    for (const engine::Ref<LevelPassItem>& row : _packItemList) {
        if (row)
            row->ClaimListsRead();
    }
    // Without new lists the old marks stay, and only the hold on the rows is gone.
    if (!level)
        return;
    _recievedLevel = std::move(level);
    ReloadUI(*_recievedLevel);
}

void LevelPassUI::ReloadUI(const RecievedLevel& level) {
    if (!GameBalance::playerExpData)
        return;
    const auto& rows = GameBalance::playerExpData->playerExp;
    // Stops at the shorter of table and list, so a reply that finds no rows marks nothing.
    for (std::size_t i = 0; i < rows.size() && i < _packItemList.size(); ++i) {
        if (_packItemList[i])
            Mark(*_packItemList[i], static_cast<int>(i), level);
    }
}

// The list is cleared along with the objects, since later loops would otherwise walk refs to
// destroyed rows; a second call finds it empty.
void LevelPassUI::ResetUI() {
    for (const engine::Ref<LevelPassItem>& row : _packItemList) {
        if (row)
            engine::Object::Destroy(row->GetGameObject());
    }
    _packItemList.clear();
}

void LevelPassUI::ClickExitBtn() {
    // Opened from the profile, the profile's own hold keeps the lobby's objects blocked.
    _onPlayerInfo = false;
    // Switching the object off runs OnDisable, which destroys the rows; the next showing loads
    // them again.
    GetGameObject()->SetActive(false);
}
