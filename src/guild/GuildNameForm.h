#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common_ui/PressLock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "state/RequestCallback.h"

/// What the founding and the renaming popups share: the names tested by GuildNameRules with the
/// refusal shown, the one-button notice, the reading of the server's reply, and the close of a
/// change the server took. Which replies refuse, and with which notice, stays with each popup.
class GuildNameForm {
public:
    GuildNameForm() = delete;

    /// Tests the names with the gems held: true when a rule refuses them, its key then shown in
    /// the popup's inline notice (`noticeObj` shown, the text in `noticeText`) or in the
    /// one-button notice, as the rule says. Missing notice parts are skipped.
    static bool Refused(std::string_view name, std::string_view shortName,
                        engine::GameObject* noticeObj, engine::Text* noticeText);
    /// The one-button notice of the text `key`, its button "20001".
    static void OpenNotice(const std::string& key);
    /// The text of a founding's or renaming's reply. A request that failed (or never got an
    /// answer) gives `lock` back, shows the failure notice and gives nothing.
    static std::optional<std::string> ReadReply(const WebRequestPtr& request, PressLock& lock);
    /// A change the server took: the notice `text` with the button `button`, whose close reloads
    /// the user record and the window; the money read again, the top bar redrawn with its
    /// answer and `lock` given back then while `owner` lives (at once when the read cannot
    /// start).
    static void Took(const std::string& text, const std::string& button,
                     const engine::Ref<engine::Component>& owner, PressLock lock);
};
