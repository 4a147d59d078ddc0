#pragma once

// The lobby scene as a player meets it: the built resources with their tables and English
// texts, user 77 signed in on the fake transport, and the scene "LobbyScene" loaded. Requests
// whose family the client does not build yet go through the request stand-in, which the
// fixture records so that a test can answer them as the server would.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/ModeManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "foundation/CheckPopupUI.h"
#include "foundation/LocalManager.h"
#include "foundation/NoticePopupUI.h"
#include "foundation/PopupControlUI.h"
#include "lobby/UIManager.h"
#include "platform/WebRequest.h"
#include "state/GameData.h"
#include "state/RequestFixture.h"
#include "state/RequestStandIn.h"
#include "state/TutorialData.h"

class LobbyFixture : public RequestFixture {
protected:
    void SetUp() override {
        RequestFixture::SetUp();
        GameData::myNoticeData = std::make_unique<TutorialData>();
        RequestStandIn::SetStarterForTests(
            [this](engine::Component&, const std::string& path, FlagCallback callback) {
                held_.push_back({path, std::move(callback)});
            });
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

    /// A request the stand-in holds: its path and its callback.
    struct Held {
        std::string path;
        FlagCallback callback;
    };
    /// Answers the first held request whose path starts with `prefix`: a finished transfer with
    /// `reply` (nothing: a failed one).
    bool AnswerHeld(const std::string& prefix, const std::optional<std::string>& reply) {
        for (auto it = held_.begin(); it != held_.end(); ++it) {
            if (it->path.rfind(prefix, 0) != 0)
                continue;
            Held h = std::move(*it);
            held_.erase(it);
            auto request = platform::WebRequest::Get("https://game.test/" + h.path);
            if (reply)
                request->Finish(platform::WebRequestResult::Success, 200, "", *reply);
            else
                request->Finish(platform::WebRequestResult::ConnectionError, 0, "no route", "");
            h.callback(request, reply.has_value());
            return true;
        }
        ADD_FAILURE() << "nothing held under " << prefix;
        return false;
    }
    bool IsHeld(const std::string& prefix) const {
        for (const Held& h : held_)
            if (h.path.rfind(prefix, 0) == 0)
                return true;
        return false;
    }

    std::vector<Held> held_;
};
