#pragma once

// The guild window as a player meets it: the lobby scene (LobbyFixture) with user 77 past the
// guild's stage, the chat client created as the login creates it (its packets are recorded), and
// helpers that answer exactly the guild request a test names and read the window's widgets.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyFixture.h"
#include "platform/WebRequest.h"
#include "services/SoundManager.h"
#include "state/ChatData.h"
#include "state/GameData.h"
#include "state/Money.h"
#include "state/UserGuildData.h"
#include "support/FakeWebSocket.h"

class GuildFixture : public LobbyFixture {
protected:
    static constexpr const char* kIsMember = "GET guild/isMember/77";
    static constexpr const char* kGetUser = "GET users/getuser/77";
    static constexpr const char* kList = "GET guild/list";

    void SetUp() override {
        LobbyFixture::SetUp();
        data_->clearedStage = 50;
        // As the login does: the chat client exists before the lobby (its socket opens when
        // the start connects it).
        sockets_.emplace();
        data_->InitData();
        data_->SetUserNick(std::string("Me"));
    }

    /// The player's guild record as the client holds it; 0 for guildless.
    void SetGuild(int guildNum, int isMaster = 0) {
        UserGuildData guild;
        guild.guild_num = guildNum;
        guild.guild_short_name = guildNum ? "AB" : "";
        guild.is_master = isMaster;
        data_->_userGuildData = guild;
    }
    void SetGems(int gems) {
        Money money;
        money.cash = gems;
        data_->_moneyData = money;
    }
    int GuildNum() const { return data_->UserGuild() ? data_->UserGuild()->guild_num : 0; }

    /// The user record reply naming the guild (0: none).
    static std::string UserRecord(int guildNum, int isMaster = 0) {
        return R"([{"nickname":"Me","cleared_stage":50,"guild":{"guild_num":)" +
               std::to_string(guildNum) + R"(,"guild_short_name":"AB","is_master":)" +
               std::to_string(isMaster) + "}}]";
    }

    /// Enters the lobby and opens the guild window from the adventure hub.
    void OpenWindow() {
        Enter();
        TapPath("BottomUI/Buttons/AdventureButton");
        TapPath("AdventureUI/Buttons/Guild/GuildBtn");
    }

    /// Method and path of every request still waiting for its answer.
    std::vector<std::string> Waiting() const {
        std::vector<std::string> out;
        const auto& requests = transport_->Requests();
        const std::vector<std::string> sent = Sent();
        for (std::size_t i = 0; i < requests.size(); ++i) {
            if (!requests[i]->IsDone())
                out.push_back(sent[i]);
        }
        return out;
    }
    /// How many requests "METHOD path" (exactly) wait.
    int WaitingFor(const std::string& request) const {
        int n = 0;
        for (const std::string& w : Waiting())
            n += w == request;
        return n;
    }
    /// How many guild requests were sent from `from` on, in order ("METHOD path").
    std::vector<std::string> GuildSent(std::size_t from = 0) const {
        std::vector<std::string> out;
        for (const std::string& s : Sent(from)) {
            const std::string path = s.substr(s.find(' ') + 1);
            const bool profile = path.rfind("users/profile/", 0) == 0 &&
                                 path.find_first_not_of("0123456789", 14) == std::string::npos;
            if (path.rfind("guild/", 0) == 0 || path.rfind("users/getuser", 0) == 0 || profile)
                out.push_back(s);
        }
        return out;
    }
    std::size_t SentSoFar() const { return transport_->Requests().size(); }

    /// Answers every waiting request "METHOD path" (exactly) with `reply` (nothing: a failed
    /// transfer) and steps the frames that deliver it; a failure of the test when none waits or
    /// when another waiting request would take the reply.
    void Answer(const std::string& request, const std::optional<std::string>& reply) {
        const int n = WaitingFor(request);
        if (n == 0) {
            ADD_FAILURE() << "nothing waits for " << request << "; waiting: " << Describe();
            return;
        }
        const std::string url = kBase + request.substr(request.find(' ') + 1);
        for (const std::string& w : Waiting()) {
            const std::string other = kBase + w.substr(w.find(' ') + 1);
            if (w != request && other.find(url) != std::string::npos) {
                ADD_FAILURE() << request << " would also answer " << w;
                return;
            }
        }
        for (int i = 0; i < n; ++i) {
            if (reply) {
                transport_->Script({.urlContains = url, .body = *reply});
            } else {
                transport_->Script({.urlContains = url,
                                    .status = 0,
                                    .result = platform::WebRequestResult::ConnectionError,
                                    .error = "no route"});
            }
        }
        H().StepFrames(2);
    }
    std::string Describe() const {
        std::string out;
        for (const std::string& w : Waiting())
            out += w + "; ";
        return out;
    }

    /// The guild window's objects.
    engine::GameObject* G(const std::string& path) { return Obj("GuildUI/" + path); }
    bool GShown(const std::string& path) { return Shown("GuildUI/" + path); }
    std::string GText(const std::string& path) { return TextOf("GuildUI/" + path); }
    void GTap(const std::string& path) { TapPath("GuildUI/" + path); }
    void Type(const std::string& path, const std::string& text) {
        if (engine::GameObject* o = G(path))
            o->GetComponent<engine::InputField>()->SetText(text);
    }
    /// Closes the lobby's notice with its button.
    void CloseNotice() { TapPath("PopupUI/NoticePopup/CheckBtn"); }
    void ConfirmCheck() { TapPath("PopupUI/CheckPopup/CheckBtn"); }
    void CancelCheck() { TapPath("PopupUI/CheckPopup/CancleBtn"); }

    /// The rows built under a list's content, in order (the templates and rows being destroyed
    /// left out).
    std::vector<engine::GameObject*> Rows(const std::string& contentPath,
                                          const std::string& prefix = "") {
        std::vector<engine::GameObject*> rows;
        engine::GameObject* content = G(contentPath);
        if (!content)
            return rows;
        for (int i = 0; i < content->ChildCount(); ++i) {
            engine::GameObject* child = content->GetChild(i);
            if (child->IsDestroyMarked() || !child->ActiveSelf())
                continue;
            if (prefix.empty() || child->Name().rfind(prefix, 0) == 0)
                rows.push_back(child);
        }
        return rows;
    }
    static std::string RowText(engine::GameObject* row, const std::string& path) {
        engine::GameObject* o = row->FindChild(path);
        auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    static bool RowShown(engine::GameObject* row, const std::string& path) {
        engine::GameObject* o = row->FindChild(path);
        return o && o->ActiveInHierarchy();
    }

    /// A list reply of `n` guilds numbered from 1 ("Guild1", short "G1", 12 of 30 members).
    static std::string GuildListReply(int n, int joinTerms = 0, int order = 0) {
        std::string out = "[";
        for (int i = 1; i <= n; ++i) {
            if (i > 1)
                out += ",";
            out += R"({"guild_num":)" + std::to_string(i) + R"(,"guild_name":"Guild)" +
                   std::to_string(i) + R"(","guild_short_name":"G)" + std::to_string(i) +
                   R"(","guild_master_usn":5,"guild_join_terms":)" + std::to_string(joinTerms) +
                   R"(,"guild_created_date":"2026-01-01","guild_member_count":12,)" +
                   R"("guild_member_max":30,"guild_notice":"","guild_order":)" +
                   std::to_string(order) + "}";
        }
        return out + "]";
    }

    /// Opens the window for a player of guild `guildNum`; the server agrees twice, and the main
    /// tab's information request waits.
    void OpenAsMember(int guildNum = 9, int isMaster = 0) {
        SetGuild(guildNum, isMaster);
        OpenWindow();
        Answer(kIsMember, "1");
        Answer(kIsMember, "1");
    }
    /// Opens the window for a guildless player; the server agrees and the list is answered.
    void OpenGuildless(const std::string& listReply = "[]") {
        SetGuild(0);
        OpenWindow();
        Answer(kIsMember, "0");
        Answer(kList, listReply);
    }

    /// How many times the tab click sound played.
    static int Clicks() {
        int n = 0;
        for (const auto& source : SoundManager::GetInstance()->Effect_Source_List) {
            if (!source)
                continue;
            for (const auto& record : source->History())
                n += record.clip == "LOBBY_subclick";
        }
        return n;
    }
    /// The sprite path an image shows ("" for none).
    std::string SpriteOf(const std::string& path) {
        engine::GameObject* o = G(path);
        auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
        return image && image->sprite ? image->sprite->Path() : "";
    }
    bool TabSelected(const std::string& tab) {
        return SpriteOf(tab) == "Sprites/Lobby/Option_TabOn";
    }

    /// Drags the guild list slowly just past its bottom end (100 pixels of pull), releases it
    /// and lets it come to rest.
    void DragListPastItsEnd() {
        engine::GameObject* scroll = G("GuildListUI/GuildListScroll");
        auto* view = scroll->GetComponent<engine::RectTransform>();
        auto* content = scroll->GetComponent<engine::ScrollRect>()->content.Get();
        const float rest =
            content->GetRect().height - view->GetRect().height - content->AnchoredPosition().y;
        const float distance = std::max(rest, 0.0f) + 100.0f;
        const glm::vec2 from = H().ScreenPointOf(*scroll) - glm::vec2(0.0f, 500.0f);
        H().Drag(from, from + glm::vec2(0.0f, distance), static_cast<int>(distance / 20.0f) + 2);
        H().StepFrames(120);
    }

    /// The JSON of every packet the chat client sent but its greetings.
    std::vector<std::string> Packets() const {
        std::vector<std::string> out;
        if (const testsupport::FakeWebSocket* socket = sockets_->Last())
            for (const std::string& sent : socket->sent)
                if (sent.rfind(R"({"packetType":1,)", 0) != 0)
                    out.push_back(sent);
        return out;
    }
    /// The packet of the player's own guild event as the client writes it.
    static std::string OwnPacket(const std::string& text, int guildId) {
        return R"({"packetType":0,"usn":"77","nickname":"Me","text":")" + text +
               R"(","text2":"Me","text3":"","icon":"0","frame":"0","mark":"0","guildId":")" +
               std::to_string(guildId) + R"(","chatFlag":1})";
    }

    /// Made anew by every SetUp: a restart forgets the installed factory.
    std::optional<testsupport::FakeWebSockets> sockets_;
};
