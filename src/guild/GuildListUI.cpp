/*
 * Shows the guild list in steps of kStepRows and handles searching and the create button.
 * _guildInfoData holds the complete list, _currentStep selects the slice SetList builds next, and
 * _guildItemList tracks the rows already built. SetList only appends, so a new list needs
 * ResetGuildItem and step 1 beforehand, as SetGuildSearchList does. Dragging past the bottom
 * raises the step and appends the next slice.
 */
#include "guild/GuildListUI.h"

#include <algorithm>
#include <utility>

#include "common_ui/LobbyHub.h"
#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "guild/GuildListItem.h"
#include "guild/GuildMakePopup.h"
#include "guild/GuildMembershipCheck.h"
#include "platform/WebRequest.h"
#include "state/GameData.h"
#include "state/GuildRequests.h"
#include "state/LocalManager.h"

ENGINE_REGISTER_COMPONENT(GuildListUI);

void GuildListUI::Reflect(engine::TypeBuilder<GuildListUI>& builder) {
    builder.Child("_searchBtn", &GuildListUI::_searchBtn, "Search")
        .Child("_guildMakeBtn", &GuildListUI::_guildMakeBtn, "MakeBtn")
        .Child("_searchText", &GuildListUI::_searchText, "InputField")
        .Child("_searchPlaceholder", &GuildListUI::_searchPlaceholder, "InputField/Placeholder")
        .Child("_scroll", &GuildListUI::_scroll, "GuildListScroll")
        .Field("_guildTrans", &GuildListUI::_guildTrans)
        .Field("_guildItem", &GuildListUI::_guildItem)
        .Field("_guildMakePopup", &GuildListUI::_guildMakePopup);
}

void GuildListUI::Awake() {
    engine::LinkChildren(*this);
}

void GuildListUI::OnEnable() {
    // Set before a list arrives, so that SetList starts with the first rows.
    _currentStep = 1;
    if (_scroll)
        BindWhileEnabled(_scroll->onValueChanged,
                         [this](glm::vec2 position) { GuildListLoadMore(position); });
    if (_searchBtn)
        BindWhileEnabled(_searchBtn->onClick, [this] { GuildSearch(); });
    if (_guildMakeBtn)
        BindWhileEnabled(_guildMakeBtn->onClick, [this] { ClickGuildMakeBtn(); });
    if (_searchPlaceholder)
        _searchPlaceholder->text = LocalManager::GetStr("20445");
}

void GuildListUI::OnDisable() {
    // The rows go with the step count: rows kept past a reset step would be appended again by
    // the next drag. The guild window's list request rebuilds them.
    ResetGuildItem();
    // With no data left, GuildListLoadMore returns at once, since zero rows already cover zero
    // guilds.
    _guildInfoData = {};
    _currentStep = 1;
    if (_searchText)
        _searchText->SetTextWithoutNotify("");
}

void GuildListUI::Update() {
    // The Return key searches only when text is entered. The search button also works with an
    // empty field and then fetches the plain list.
    if (_searchText && !_searchText->GetText().empty() &&
        engine::Input::GetKeyDown(engine::KeyCode::Return))
        GuildSearch();
}

void GuildListUI::SetList(GuildInfoData data) {
    // The parameter is a copy, so GuildListLoadMore can pass _guildInfoData itself and have it
    // moved back unchanged.
    _guildInfoData = std::move(data);
    const int n = static_cast<int>(_guildInfoData.guildInfo.size());
    int first = 0;
    int end = 0;
    // A list that fits in one step is built whole whatever the step is. Otherwise, if kStepRows
    // were 10 and there were 25 guilds, step 1 would build rows 0 to 9, step 2 rows 10 to 19, and
    // step 3 rows 20 to 24, where the minimum cuts the slice at the list's end.
    if (n <= kStepRows) {
        end = n;
    } else if (_currentStep == 1) {
        end = kStepRows;
    } else if (_currentStep >= 2) {
        first = kStepRows * (_currentStep - 1);
        end = std::min(kStepRows * _currentStep, n);
    }
    // The data is already stored at this point; without a template or parent only the rows are
    // left out.
    if (!_guildItem || !_guildTrans)
        return;
    for (int i = first; i < end; ++i) {
        engine::GameObject* row =
            engine::Object::Instantiate(_guildItem->GetGameObject(), _guildTrans->GetGameObject());
        // Activated explicitly, so the template itself can stay inactive in the layout.
        row->SetActive(true);
        row->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        auto* item = row->GetComponent<GuildListItem>();
        item->SetItem(_guildInfoData.guildInfo[static_cast<std::size_t>(i)]);
        _guildItemList.emplace_back(item);
    }
}

void GuildListUI::ResetGuildItem() {
    for (const engine::Ref<GuildListItem>& item : _guildItemList) {
        // A row that was already destroyed leaves an empty reference, which is skipped.
        if (item)
            engine::Object::Destroy(item->GetGameObject());
    }
    _guildItemList.clear();
    // An emptied list starts again at its top.
    if (_scroll) {
        // Scrolling is stopped first, so leftover movement does not carry the new list away from
        // the top.
        _scroll->StopMovement();
        _scroll->SetVerticalNormalizedPosition(1.0f);
    }
}

void GuildListUI::GuildSearch() {
    engine::Ref<GuildListUI> self(this);
    auto reply = [self](const WebRequestPtr& r) {
        if (self)
            self->SetGuildSearchList(r);
    };
    const std::string text = _searchText ? _searchText->GetText() : std::string();
    GameData* data = GameData::GetInstance();
    // An empty field asks for the plain guild list, which is how a player gets back from search
    // results. Both replies arrive in SetGuildSearchList.
    if (text.empty())
        data->Send(GuildRequests::GetGuildList{}, reply);
    else
        data->Send(GuildRequests::GetGuildListSearch{.guildName = text}, reply);
}

void GuildListUI::SetGuildSearchList(const WebRequestPtr& request) {
    std::optional<GuildInfoData> list;
    if (request && request->Succeeded())
        list = GuildRequests::ReadGuildList(request->Text());
    // On a failure the old rows, data and step stay together, so the list shown can still be
    // scrolled further.
    if (!list) {
        if (LobbyHub* hub = LobbyHub::Find())
            hub->OpenRequestFailedNotice("");
        return;
    }
    // Old rows have to go first because SetList appends. The step must return to 1 as well: left
    // at 3, with ten rows a step, a new list of 25 guilds would begin at row 20.
    ResetGuildItem();
    _currentStep = 1;
    SetList(std::move(*list));
}

void GuildListUI::GuildListLoadMore(glm::vec2 position) {
    // The vertical position is 1 at the top and 0 at the bottom, so a negative value means the
    // list was dragged past its end. Nothing more is built once every guild has a row.
    if (position.y >= 0.0f || _guildItemList.size() >= _guildInfoData.guildInfo.size())
        return;
    ++_currentStep;
    SetList(_guildInfoData);
}

void GuildListUI::ClickGuildMakeBtn() {
    // A player known to have a guild gets the notice at once; only the others go through the check
    // below.
    if (GuildMembershipCheck::HasGuild()) {
        if (LobbyHub* hub = LobbyHub::Find())
            hub->OpenNopticePopup(LocalManager::GetStr("20556"), LocalManager::GetStr("20001"),
                                  nullptr);
        return;
    }
    engine::Ref<GuildMakePopup> popup = _guildMakePopup;
    // The closure holds the popup rather than this panel, so the popup can open even if the panel
    // is destroyed during the check.
    GuildMembershipCheck::Run(GuildMembershipCheck::User::CreateButton, [popup] {
        if (popup)
            popup->GetGameObject()->SetActive(true);
    });
}
