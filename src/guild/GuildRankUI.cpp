/*
 * Loads the guild ranking on each showing and spreads it over a fixed pool of rows, the own
 * guild's row and a season countdown. Awake builds the pool, OnEnable sends the request, and
 * GetRankList stores the reply in _guildInfoData, fills the rows and starts the countdown through
 * LeftDayCal. The stored ranking outlives a failed load, so the countdown can run on from the last
 * one read. Hiding the panel hides the rows but keeps the pool and the data.
 */
#include "guild/GuildRankUI.h"

#include <algorithm>
#include <string>

#include <glm/vec3.hpp>

#include "common_ui/LobbyHub.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "guild/GuildRankItem.h"
#include "platform/TimeSpan.h"
#include "platform/WebRequest.h"
#include "state/GameData.h"
#include "state/RankRequests.h"

ENGINE_REGISTER_COMPONENT(GuildRankUI);

namespace {

// Names the routine for both StartCoroutine and StopCoroutine; the two calls have to use the same
// name for a new load to replace the old countdown.
constexpr const char* kGuildRankCountdown = "LeftTImeCalRoutine";
// The label shows whole minutes, so a refresh every five seconds keeps it at most about that far
// behind.
constexpr float kGuildRankCountdownSeconds = 5.0f;
constexpr const char* kFirstGuildRow = "GuildRankScroll/Viewport/Content/RankItem (0)";

}  // namespace

void GuildRankUI::Reflect(engine::TypeBuilder<GuildRankUI>& builder) {
    builder.Child("_scroll", &GuildRankUI::_scroll, "GuildRankScroll")
        .Child("_timeText", &GuildRankUI::_timeText, "TimeLabel/Text")
        .Child("_rankWait", &GuildRankUI::_rankWait, "RankWait")
        .Field("_guildTrans", &GuildRankUI::_guildTrans)
        .Field("_myRankItem", &GuildRankUI::_myRankItem);
}

// The layout's first row is both place 1 and the template for the 99 copies, numbered 1 to 99. If
// it is missing the pool stays empty, and a reply then fills no list rows but still updates the
// own row and the countdown.
void GuildRankUI::Awake() {
    engine::LinkChildren(*this);
    engine::GameObject* first = GetGameObject()->FindChild(kFirstGuildRow);
    auto* firstRow = first ? first->GetComponent<GuildRankItem>() : nullptr;
    if (!firstRow)
        return;
    _guildItemList.emplace_back(firstRow);
    engine::GameObject* parent = _guildTrans ? _guildTrans->GetGameObject() : first->Parent();
    for (int i = 1; i < kRows; ++i) {
        engine::GameObject* copy = engine::Object::Instantiate(first, parent);
        copy->SetName("RankItem (" + std::to_string(i) + ")");
        // Sets the copy's scale to 1 whatever scale it has after being placed under the parent.
        copy->GetTransform()->SetLocalScale(glm::vec3(1.0f));
        _guildItemList.emplace_back(copy->GetComponent<GuildRankItem>());
        copy->SetActive(false);
    }
    first->SetActive(false);
}

void GuildRankUI::OnEnable() {
    engine::Ref<GuildRankUI> self(this);
    GameData::GetInstance()->Send(RankRequests::RequestGetBossRaidGuildRankList{},
                                  [self](const WebRequestPtr& www, bool ok) {
                                      if (self)
                                          self->GetRankList(www, ok);
                                  });
}

// Clears the list from view, so the next showing does not start with the old places while its
// request is under way.
void GuildRankUI::OnDisable() {
    for (const auto& row : _guildItemList) {
        if (row)
            row->GetGameObject()->SetActive(false);
    }
}

void GuildRankUI::GetRankList(const WebRequestPtr& www, bool isScuccess) {
    std::optional<GuildRankInfoData> data;
    if (isScuccess && www)
        data = RankRequests::ReadGuildRanking(www->Text());
    if (data) {
        _guildInfoData = std::move(data);
        const auto& all = _guildInfoData->all;
        // Runs over the pool, not the reply: with 37 guilds rows 0 to 36 show places 1 to 37 and
        // the other 63 are hidden; guilds past the pool's size are left out.
        for (int i = 0; i < static_cast<int>(_guildItemList.size()); ++i) {
            GuildRankItem* row = _guildItemList[i].Get();
            if (!row)
                continue;
            const bool filled = i < static_cast<int>(all.size());
            row->GetGameObject()->SetActive(filled);
            if (filled)
                row->SetUI(&all[i], i + 1);
        }
        if (_rankWait)
            _rankWait->SetActive(all.empty());
        if (_myRankItem) {
            const GuildRankInfo& user = _guildInfoData->user;
            // A guild number of 0 means that the reply names no own guild, and the null record
            // gives the row its unranked look.
            _myRankItem->SetUI(user.guildNum != 0 ? &user : nullptr, 0);
        }
    }
    // Stands outside the success branch, so a failed load with an earlier ranking still held
    // restarts its countdown.
    if (_guildInfoData)
        LeftDayCal();
    if (LobbyHub* hub = LobbyHub::Find())
        hub->SetLoadingScreenWithAction(false, 0.0f, nullptr);
}

void GuildRankUI::LeftDayCal() {
    // One countdown per panel: each load replaces the one running.
    StopCoroutine(kGuildRankCountdown);
    // The old countdown is already stopped here, so none of the early returns below leaves it
    // writing to the label.
    if (!_guildInfoData)
        return;
    if (_guildInfoData->season == 0) {
        if (_timeText)
            _timeText->text = "0d 0h 0m";
        return;
    }
    const auto end = platform::DateTime::Parse(_guildInfoData->endDate);
    if (!end)
        return;
    _endTime = *end;
    // A reply can arrive after the panel was hidden, and no countdown is started then; the next
    // showing loads again and starts its own.
    if (IsActiveAndEnabled())
        StartCoroutine(kGuildRankCountdown, LeftTImeCalRoutine(_timeText, _endTime));
}

// Static, with the label and the end passed by value, so the routine does not depend on the
// panel's fields. It ends by itself once the label is gone.
engine::Routine GuildRankUI::LeftTImeCalRoutine(engine::Ref<engine::Text> label,
                                                platform::DateTime end) {
    while (label) {
        // The time left is worked out anew from the server clock on each pass, so waits that run
        // long do not add up. After the end the parts turn negative and are held at 0.
        const platform::TimeSpan left = end - GameData::GetInstance()->ServerTime();
        label->text = std::to_string(std::max(0, left.Days())) + "d " +
                      std::to_string(std::max(0, left.Hours())) + "h " +
                      std::to_string(std::max(0, left.Minutes())) + "m";
        co_await engine::WaitForSeconds(kGuildRankCountdownSeconds);
    }
}
