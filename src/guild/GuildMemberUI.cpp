/*
 * Loads a guild's members and applications, builds their rows, and runs one guild action at a
 * time. A load is a chain: SetGuildMember, GuildMemberCallBack, GuildJoinCallBack, then ResetUI
 * and SetUI, with LoadEnded closing both the finished and the failed chain. Rows and the withdraw
 * button share actionLock_ through BeginAction, and whoever takes it must reach EndAction,
 * directly or through EndActionWithReload. The latter sets endActionOnLoad_, which makes LoadEnded
 * release the lock, and uses loadsStarted_ to notice that no load began.
 */
#include "guild/GuildMemberUI.h"

#include <algorithm>
#include <utility>

#include "common_ui/LobbyHub.h"
#include "engine/core/Reflection.h"
#include "guild/GuildEventPacket.h"
#include "guild/GuildJoinApplyItem.h"
#include "guild/GuildMemberItem.h"
#include "guild/GuildMembershipCheck.h"
#include "platform/WebRequest.h"
#include "state/GameData.h"
#include "state/GuildRequests.h"
#include "state/LocalManager.h"

ENGINE_REGISTER_COMPONENT(GuildMemberUI);

void GuildMemberUI::Reflect(engine::TypeBuilder<GuildMemberUI>& builder) {
    builder.Field("_guildTrans", &GuildMemberUI::_guildTrans)
        .Field("_memberItem", &GuildMemberUI::_memberItem)
        .Field("_joinItem", &GuildMemberUI::_joinItem)
        .Field("_guildDrawBtn", &GuildMemberUI::_guildDrawBtn);
}

namespace {

// A player without a guild gives 0, and the requests are then sent with that number.
int OwnGuildNum() {
    const auto& guild = GameData::GetInstance()->UserGuild();
    return guild ? guild->guild_num : 0;
}

void OpenGuildMemberFailedNotice() {
    if (LobbyHub* hub = LobbyHub::Find())
        hub->OpenRequestFailedNotice("");
}

}  // namespace

void GuildMemberUI::OnEnable() {
    if (_guildDrawBtn)
        BindWhileEnabled(_guildDrawBtn->onClick, [this] { OnClickDrawBtn(); });
    SetGuildMember();
}

void GuildMemberUI::SetGuildMember() {
    // Counted before the request goes out, so EndActionWithReload sees a load that began during
    // its call to the hub.
    ++loadsStarted_;
    engine::Ref<GuildMemberUI> self(this);
    GameData::GetInstance()->Send(GuildRequests::GetGuildMember{.guildNum = OwnGuildNum()},
                                  [self](const WebRequestPtr& r) {
                                      if (self)
                                          self->GuildMemberCallBack(r);
                                  });
}

void GuildMemberUI::GuildMemberCallBack(const WebRequestPtr& www) {
    std::optional<GuildMemberInfoData> members;
    if (www && www->Succeeded())
        members = GuildRequests::ReadMembers(www->Text());
    if (!members) {
        // The rows stay; the applications are not asked for.
        OpenGuildMemberFailedNotice();
        LoadEnded();
        return;
    }
    _guildInfoData = std::move(*members);
    engine::Ref<GuildMemberUI> self(this);
    GameData::GetInstance()->Send(
        GuildRequests::RequestGetGuildJoinApplyList{.guildNum = OwnGuildNum()},
        [self](const WebRequestPtr& r) {
            if (self)
                self->GuildJoinCallBack(r);
        });
}

void GuildMemberUI::GuildJoinCallBack(const WebRequestPtr& www) {
    std::optional<GuildApplicantInfoData> applications;
    if (www && www->Succeeded())
        applications = GuildRequests::ReadApplicants(www->Text());
    if (!applications) {
        OpenGuildMemberFailedNotice();
        LoadEnded();
        return;
    }
    _guildJoinInfoData = std::move(*applications);
    // The old rows go only after both replies were read, so a failure on the way leaves them on
    // screen, even though _guildInfoData may already hold the newer members.
    ResetUI();
    SetUI();
    LoadEnded();
}

void GuildMemberUI::LoadEnded() {
    if (LobbyHub* hub = LobbyHub::Find())
        hub->SetLoadingScreen(false);
    // A load started by showing the tab must not release the lock of a kick or withdrawal still
    // waiting for its own reply; only a reload that belongs to an action sets this flag.
    if (endActionOnLoad_)
        EndAction();
}

void GuildMemberUI::ResetUI() {
    // A row may already be gone, so each reference is tested. The templates are not in these lists
    // and survive for the next build.
    for (const auto& row : _memberItemList) {
        if (row)
            engine::Object::Destroy(row->GetGameObject());
    }
    for (const auto& row : _joinItemList) {
        if (row)
            engine::Object::Destroy(row->GetGameObject());
    }
    _memberItemList.clear();
    _joinItemList.clear();
}

namespace {

// Copies a hidden template under the parent and activates the copy, which would otherwise stay
// hidden like its template. Returns null without a template or parent, so callers test the result
// before filling the row.
template <class Row>
Row* MakeGuildMemberRow(const engine::Ref<Row>& templateRow, engine::Transform* parent) {
    if (!templateRow || !parent)
        return nullptr;
    engine::GameObject* object =
        engine::Object::Instantiate(templateRow->GetGameObject(), parent->GetGameObject());
    object->SetActive(true);
    object->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    return object->GetComponent<Row>();
}

}  // namespace

void GuildMemberUI::SetUI() {
    const std::vector<GuildMemberInfo>& members = _guildInfoData.all;
    // Contribution: every member by damage, highest first, equal damage in reply order.
    std::vector<const GuildMemberInfo*> byDamage;
    // These pointers lead into _guildInfoData.all, which must not change while the rows are being
    // built.
    for (const GuildMemberInfo& member : members)
        byDamage.push_back(&member);
    std::stable_sort(byDamage.begin(), byDamage.end(),
                     [](const GuildMemberInfo* a, const GuildMemberInfo* b) {
                         return a->totalDamage > b->totalDamage;
                     });
    // The place is the sorted index plus one: damages 500, 900 and 500 in reply order get places
    // 2, 1 and 3. A number not in the list would give 0.
    const auto contribution = [&byDamage](int usn) {
        for (std::size_t i = 0; i < byDamage.size(); ++i) {
            if (byDamage[i]->usn == usn)
                return static_cast<int>(i) + 1;
        }
        return 0;
    };
    const auto addMember = [&](const GuildMemberInfo& member, int rank) {
        GuildMemberItem* row = MakeGuildMemberRow(_memberItem, _guildTrans.Get());
        if (!row)
            return;
        // Without this reference a kick from the row would run outside the tab's lock.
        row->_memberUI = engine::Ref<GuildMemberUI>(this);
        row->SetItem(member, rank);
        row->SetContribution(contribution(member.usn));
        _memberItemList.emplace_back(row);
    };
    // Two passes put the master on top wherever the reply lists them. Ranks then follow reply
    // order, not damage: for A, master M, B the rows are M, A with rank 1 and B with rank 2.
    for (const GuildMemberInfo& member : members) {
        if (member.isMaster == 1)
            addMember(member, 0);
    }
    int rank = 0;
    for (const GuildMemberInfo& member : members) {
        if (member.isMaster == 0)
            addMember(member, ++rank);
    }
    const auto& own = GameData::GetInstance()->UserGuild();
    // The applications are requested for every player, but only a master gets rows for them.
    if (own && own->is_master == 1) {
        for (const GuildApplicantInfo& application : _guildJoinInfoData.all) {
            GuildJoinApplyItem* row = MakeGuildMemberRow(_joinItem, _guildTrans.Get());
            if (!row)
                continue;
            row->_memberUI = engine::Ref<GuildMemberUI>(this);
            row->SetItem(application);
            _joinItemList.emplace_back(row);
        }
    }
    // New rows are added to the content after the button, so it is moved back below them after
    // each build.
    if (_guildDrawBtn)
        _guildDrawBtn->GetGameObject()->SetAsLastSibling();
}

void GuildMemberUI::OnClickDrawBtn() {
    LobbyHub* hub = LobbyHub::Find();
    // The lock is only tested here; GuildDraw takes it after the confirmation, so cancelling
    // leaves nothing to release.
    if (!hub || actionLock_.Held())
        return;
    engine::Ref<GuildMemberUI> self(this);
    hub->OpenCheckPopup(LocalManager::GetStr("20488"), LocalManager::GetStr("20001"),
                        LocalManager::GetStr("20002"), [self] {
                            if (self)
                                self->GuildDraw();
                        });
}

void GuildMemberUI::GuildDraw() {
    if (!BeginAction())
        return;
    engine::Ref<GuildMemberUI> self(this);
    // Exactly one of the two callbacks follows the server's answer: the first sends the
    // withdrawal, the second ends the action when the player turns out not to be a member.
    GuildMembershipCheck::Run(
        GuildMembershipCheck::User::WithdrawButton,
        [self] {
            if (!self)
                return;
            // Kept because the packet is sent after the reply and must name the guild that was
            // left.
            self->_drawGuildNum = OwnGuildNum();
            const bool sent = GameData::GetInstance()->Send(
                GuildRequests::RequestDropOutGuild{.guildNum = self->_drawGuildNum},
                [self](const WebRequestPtr& r) {
                    if (self)
                        self->DrawGuildCallback(r);
                });
            if (!sent)
                self->EndAction();
        },
        [self] {
            if (self)
                self->EndAction();
        });
}

void GuildMemberUI::DrawGuildCallback(const WebRequestPtr& www) {
    if (www && www->Succeeded() && GuildRequests::ReadJoined(www->Text()))
        SendMessageToServer();
    else
        OpenGuildMemberFailedNotice();
    // Whatever the answer, the user record tells the window where the player now stands.
    engine::Ref<GuildMemberUI> self(this);
    // The action stays taken until the user record has answered, so no other action starts on
    // outdated membership.
    GuildMembershipCheck::ReloadUserAndRefresh([self] {
        if (self)
            self->EndAction();
    });
}

void GuildMemberUI::SendMessageToServer() {
    GuildEventPacket::SendOwn("20476", _drawGuildNum);
}

bool GuildMemberUI::BeginAction() {
    return actionLock_.Take();
}

void GuildMemberUI::EndActionWithReload() {
    LobbyHub* hub = LobbyHub::Find();
    if (!hub) {
        EndAction();
        return;
    }
    // Set before the hub is called, so that a load finishing within that call still ends the
    // action.
    endActionOnLoad_ = true;
    // If the count is 4 before the call and 5 after it, LoadEnded will end the action; if it is
    // still 4, the action ends at once.
    const int loadsBefore = loadsStarted_;
    hub->ResetGuildMember();
    // No reload reached this tab (a hub without the guild window): nothing is left to wait for.
    if (loadsStarted_ == loadsBefore)
        EndAction();
}

void GuildMemberUI::EndAction() {
    // Cleared together with the lock, so a later plain load can't release an action it does not
    // belong to.
    endActionOnLoad_ = false;
    actionLock_.Release();
}
