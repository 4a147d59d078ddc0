#pragma once

// The adventure screens as a player reaches them: the lobby scene with every adventure entry
// unlocked (50 stages cleared), the server clock at kNow, and helpers to answer requests as the
// server would, read what a widget shows and find the requests a tap sent.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyFixture.h"
#include "state/BonusEvent.h"
#include "state/BonusEventData.h"
#include "state/Money.h"

class AdventureFixture : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        data_->clearedStage = 50;
        data_->_moneyData = Money{};
        data_->SetServerTime(kNow);
    }

    /// The path of `child` under `base`.
    static std::string At(const char* base, const std::string& child) {
        return std::string(base) + "/" + child;
    }
    /// Scripts the next reply of a request whose URL holds `url`; nothing: a failed transfer.
    void Reply(const std::string& url, const std::optional<std::string>& body) {
        if (body) {
            transport_->Script({.urlContains = url, .body = *body});
        } else {
            transport_->Script({.urlContains = url,
                                .status = 0,
                                .result = platform::WebRequestResult::ConnectionError,
                                .error = "no route"});
        }
    }
    /// The lobby's Adventure tab.
    void OpenHub() { TapPath("BottomUI/Buttons/AdventureButton"); }

    template <class T>
    T* Comp(const std::string& path) {
        engine::GameObject* o = Obj(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    /// The resource path of the sprite an image shows; empty without one.
    std::string SpriteOf(const std::string& path) {
        auto* image = Comp<engine::Image>(path);
        return image && image->sprite ? image->sprite->Path() : "";
    }
    bool Enabled(const std::string& path) {
        auto* button = Comp<engine::Button>(path);
        return button && button->interactable;
    }
    glm::vec2 PlaceOf(const std::string& path) {
        engine::GameObject* o = Obj(path);
        auto* rect = o ? dynamic_cast<engine::RectTransform*>(o->GetTransform()) : nullptr;
        return rect ? rect->AnchoredPosition() : glm::vec2(-9999, -9999);
    }
    glm::vec2 SizeOf(const std::string& path) {
        engine::GameObject* o = Obj(path);
        auto* rect = o ? dynamic_cast<engine::RectTransform*>(o->GetTransform()) : nullptr;
        return rect ? rect->SizeDelta() : glm::vec2(-1, -1);
    }
    /// The body of the last request sent to a path that starts with `prefix`.
    std::optional<std::string> BodyOf(const std::string& prefix) const {
        const auto sent = Sent();
        const auto& requests = transport_->Requests();
        for (std::size_t i = sent.size(); i-- > 0;) {
            if (sent[i].compare(sent[i].find(' ') + 1, prefix.size(), prefix) == 0)
                return requests[i]->Body();
        }
        return std::nullopt;
    }
    /// Lets `seconds` of time pass, in frames of a quarter second.
    void Wait(double seconds) { H().StepFrames(static_cast<int>(seconds / 0.25 + 0.5), 0.25); }
    /// A battle scene was asked for (or has been loaded already).
    bool LeftForBattle() {
        return H().GetEngine().GetWorld().HasPendingScene() ||
               engine::SceneManager::GetActiveScene().Name() == "StageScene";
    }
    /// Taps OK on the lobby's notice when it shows.
    void CloseNotice() {
        if (!Notice().empty())
            TapPath("PopupUI/NoticePopup/CheckBtn");
    }

    /// A bonus event of `mode` running from `start` to `end` (date texts).
    static BonusEvent Bonus(int mode, int value, int type, const std::string& start,
                            const std::string& end) {
        BonusEvent bonus;
        bonus.bonus_mode_type = mode;
        bonus.bonus_value = value;
        bonus.bonus_type = type;
        bonus.start_date = start;
        bonus.end_date = end;
        return bonus;
    }
    void SetBonuses(std::vector<BonusEvent> rows) {
        BonusEventData bonuses;
        bonuses._bonusEvent = std::move(rows);
        data_->SetCurrentBonusEventData(bonuses);
    }
};
