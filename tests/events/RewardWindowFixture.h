#pragma once

// The reward windows of the home screen and the top bar (daily missions, growth guide, mailbox,
// level pass) as a player meets them: the lobby scene of LobbyFixture, opened through its
// buttons, with the server's replies scripted and the requests read back.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/anim/AudioSource.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyFixture.h"
#include "services/SoundManager.h"

class RewardWindowFixture : public LobbyFixture {
protected:
    /// How many times the effect sound played, on every effect channel.
    static int Plays(const std::string& clip) {
        int n = 0;
        for (const auto& source : SoundManager::GetInstance()->Effect_Source_List) {
            if (!source)
                continue;
            for (const auto& record : source->History())
                n += record.clip == clip ? 1 : 0;
        }
        return n;
    }
    /// Method, path and body of every request sent to paths starting with `prefix`.
    std::vector<std::string> SentTo(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& request : transport_->Requests()) {
            const std::string url = request->Url();
            if (url.rfind(std::string(kBase) + prefix, 0) != 0)
                continue;
            std::string line = request->Method() + " " + url.substr(std::string(kBase).size());
            if (request->Body())
                line += " " + *request->Body();
            out.push_back(line);
        }
        return out;
    }
    /// The server clock as a Windows file time, as the claims send it.
    std::string FileTimeNow() const {
        return std::to_string(data_->ServerTime().ToFileTime().value_or(0));
    }
    /// The widget under the hub, by path, as a component.
    template <class T>
    T* Get(const std::string& path) {
        engine::GameObject* o = Obj(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    bool Interactable(const std::string& path) {
        auto* button = Get<engine::Button>(path);
        return button && button->interactable;
    }
    /// The resource path of an image's sprite; empty without one.
    std::string SpriteOf(const std::string& path) {
        auto* image = Get<engine::Image>(path);
        return image && image->sprite ? image->sprite->Path() : "";
    }
    /// The i-th child of a list container (the rows in list order), by its path under the hub.
    engine::GameObject* Row(const std::string& content, std::size_t i) {
        engine::GameObject* list = Obj(content);
        std::size_t n = 0;
        for (int k = 0; list && k < list->ChildCount(); ++k) {
            engine::GameObject* row = list->GetChild(k);
            if (!row->ActiveSelf())
                continue;
            if (n++ == i)
                return row;
        }
        return nullptr;
    }
    /// The rows of a list container, counted.
    std::size_t RowCount(const std::string& content) {
        engine::GameObject* list = Obj(content);
        std::size_t n = 0;
        for (int k = 0; list && k < list->ChildCount(); ++k)
            n += list->GetChild(k)->ActiveSelf() ? 1 : 0;
        return n;
    }
    /// A text, a shown flag and a tap inside a row.
    static std::string TextIn(engine::GameObject* row, const std::string& path) {
        engine::GameObject* o = row ? row->FindChild(path) : nullptr;
        auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        EXPECT_NE(text, nullptr) << path;
        return text ? text->text : "";
    }
    static bool ShownIn(engine::GameObject* row, const std::string& path) {
        engine::GameObject* o = row ? row->FindChild(path) : nullptr;
        EXPECT_NE(o, nullptr) << path;
        return o && o->ActiveInHierarchy();
    }
    void TapIn(engine::GameObject* row, const std::string& path) {
        engine::GameObject* o = row ? (path.empty() ? row : row->FindChild(path)) : nullptr;
        ASSERT_NE(o, nullptr) << path;
        H().Tap(*o);
    }
};
