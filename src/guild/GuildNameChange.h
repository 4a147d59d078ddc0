#pragma once

#include <functional>

#include "common_ui/PressLock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "state/RequestCallback.h"

/// The renaming popup of the information panel (the master's rename button): a new guild name
/// and short name, tested like a founding (GuildNameRules) and sent for the player's guild; the
/// server may still refuse ("-1" or "-3" a banned word, "-2" the name), every other answer
/// renames. One renaming is in flight at a time.
class GuildNameChange : public engine::Component {
    ENGINE_COMPONENT(GuildNameChange)
public:
    static void Reflect(engine::TypeBuilder<GuildNameChange>& builder);

    /// The notice of a renaming the server took, shown as it stands.
    static constexpr const char* kRenamedText = "길드명이 변경되었습니다.";
    static constexpr const char* kRenamedButton = "확인";

    engine::Ref<engine::InputField> _guildNameInput;   ///< "GuildName/InputField"
    engine::Ref<engine::InputField> _guildShortInput;  ///< "ShortName/InputField"
    engine::Ref<engine::Button> _makeBtn;              ///< "MakeBtn"
    engine::Ref<engine::GameObject> _noticeObj;        ///< "Notice"
    engine::Ref<engine::Button> _backBtn;              ///< "BackBtn"
    engine::Ref<engine::Text> _noticeText;             ///< "Notice/Text"
    /// Run after a renaming the server took (may be empty); set by the popup's opener.
    std::function<void()> _callback;

    /// Tests the names and sends the renaming.
    void ClickNameChange();
    /// The renaming reply.
    void JoinGuildCallback(const WebRequestPtr& request);
    /// Hides the popup.
    void ClickExitBtn();
    void SetCallback(std::function<void()> action) { _callback = std::move(action); }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    PressLock renameLock_;
};
