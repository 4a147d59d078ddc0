#pragma once

#include "common_ui/PressLock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "state/RequestCallback.h"

/// The founding popup of the list tab: a guild name and a short name, tested on the client
/// (GuildNameRules) and sent; the server may still refuse ("-3" a banned word, "-1" the name),
/// every other answer founds the guild. One founding is in flight at a time.
class GuildMakePopup : public engine::Component {
    ENGINE_COMPONENT(GuildMakePopup)
public:
    static void Reflect(engine::TypeBuilder<GuildMakePopup>& builder);

    engine::Ref<engine::InputField> _guildNameInput;   ///< "GuildName/InputField"
    engine::Ref<engine::InputField> _guildShortInput;  ///< "ShortName/InputField"
    engine::Ref<engine::Text> _guildNamePlaceholder;   ///< "GuildName/InputField/Placeholder"
    engine::Ref<engine::Text> _guildShortPlaceholder;  ///< "ShortName/InputField/Placeholder"
    engine::Ref<engine::Button> _makeBtn;              ///< "MakeBtn"
    engine::Ref<engine::GameObject> _noticeObj;        ///< "Notice"
    engine::Ref<engine::Button> _backBtn;              ///< "BackBtn"
    engine::Ref<engine::Text> _noticeText;             ///< "Notice/Text"

    /// Tests the names and sends the founding.
    void ClickGuildMakeBtn();
    /// The founding reply.
    void JoinGuildCallback(const WebRequestPtr& request);
    /// Hides the popup.
    void ClickExitBtn();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    PressLock makeLock_;
};
