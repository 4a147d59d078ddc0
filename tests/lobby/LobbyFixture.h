#pragma once

// The lobby scene as a player meets it: the built resources with their tables and English
// texts, user 77 signed in on the fake transport, a scripted rewarded-video service, and the
// scene "LobbyScene" loaded. Requests wait on the fake transport until a test answers them as
// the server would.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common_ui/CheckPopupUI.h"
#include "common_ui/NoticePopupUI.h"
#include "common_ui/PopupControlUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lobby/UIManager.h"
#include "platform/DateTime.h"
#include "platform/WebRequest.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/ModeManager.h"
#include "state/RequestFixture.h"
#include "state/TutorialData.h"
#include "support/FakeRewardedAds.h"

class LobbyFixture : public RequestFixture {
protected:
    /// The server clock the chest and timer tests set.
    static inline const platform::DateTime kNow{2026, 12, 28, 10, 0, 0};

    void SetUp() override {
        RequestFixture::SetUp();
        GameData::myNoticeData = std::make_unique<TutorialData>();
        // A player who has seen this run's notice page: it would lie over the home screen.
        data_->_logined = true;
        ads_ = &testsupport::FakeRewardedAds::Install();
    }

    /// Loads the lobby scene and steps its first frames.
    void Enter() {
        H().LoadScene("LobbyScene");
        H().StepFrames(2);
    }

    UIManager* Hub() { return UIManager::FindInScene(); }
    /// Whether the ship diorama of the 3D lobby is shown.
    bool ShipShown() {
        engine::GameObject* lobby = H().Find("Lobby3D");
        engine::GameObject* ship = lobby ? lobby->FindChild("Ship") : nullptr;
        return ship && ship->ActiveSelf();
    }
    engine::GameObject* Obj(const std::string& path) {
        engine::GameObject* found = Hub() ? Hub()->GetGameObject()->FindChild(path) : nullptr;
        EXPECT_NE(found, nullptr) << path;
        return found;
    }
    bool Shown(const std::string& path) {
        engine::GameObject* o = Hub() ? Hub()->GetGameObject()->FindChild(path) : nullptr;
        return o && o->ActiveInHierarchy();
    }
    std::string TextOf(const std::string& path) {
        engine::GameObject* o = Obj(path);
        auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "";
    }
    void TapPath(const std::string& path) {
        if (engine::GameObject* o = Obj(path))
            H().Tap(*o);
    }
    void BackKey() {
        H().GetInput().TapKey(engine::KeyCode::Escape);
        H().StepQueuedInput();
        H().StepFrames(1);
    }
    static std::string Str(const char* key) { return LocalManager::GetStr(key); }

    /// The lobby's notice text while it shows; empty otherwise.
    std::string Notice() {
        engine::GameObject* o = Obj("PopupUI/NoticePopup");
        if (!o || !o->ActiveInHierarchy())
            return "";
        return o->GetComponent<NoticePopupUI>()->_txt->text;
    }
    /// The confirmation's text while it shows; empty otherwise.
    std::string Check() {
        engine::GameObject* o = Obj("PopupUI/CheckPopup");
        if (!o || !o->ActiveInHierarchy())
            return "";
        return o->GetComponent<CheckPopupUI>()->_txt->text;
    }

    /// How many requests went to paths (after the base URL) that start with `prefix`.
    int SentCount(const std::string& prefix) const {
        int n = 0;
        for (const std::string& request : Sent()) {
            const auto space = request.find(' ');
            if (request.compare(space + 1, prefix.size(), prefix) == 0)
                ++n;
        }
        return n;
    }
    bool IsHeld(const std::string& prefix) const { return SentCount(prefix) > 0; }
    /// Answers the request waiting under `prefix` with `reply` (nothing: a failed transfer) and
    /// steps the frames that deliver it.
    bool AnswerHeld(const std::string& prefix, const std::optional<std::string>& reply) {
        if (!IsHeld(prefix)) {
            ADD_FAILURE() << "nothing sent to " << prefix;
            return false;
        }
        ScriptReply(prefix, reply);
        H().StepFrames(2);
        return true;
    }
    /// Scripts the reply of the next request under `prefix`: `reply`, or nothing (a failed
    /// transfer).
    void ScriptReply(const std::string& prefix, const std::optional<std::string>& reply) {
        if (reply) {
            transport_->Script({.urlContains = prefix, .body = *reply});
        } else {
            transport_->Script({.urlContains = prefix,
                                .status = 0,
                                .result = platform::WebRequestResult::ConnectionError,
                                .error = "no route"});
        }
    }

    /// The rewarded-video service: a video ready that pays its reward, until a test says
    /// otherwise.
    testsupport::FakeRewardedAds* ads_ = nullptr;
};
