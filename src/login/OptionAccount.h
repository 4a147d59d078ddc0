#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "platform/GamePlatform.h"

/// The account panel: links the account to Google. Nothing opens it; its logout button has no
/// handler, and the link's outcome changes nothing on screen.
class OptionAccount : public engine::Component {
    ENGINE_COMPONENT(OptionAccount)
public:
    static void Reflect(engine::TypeBuilder<OptionAccount>& builder);

    engine::Ref<engine::Button> _googleBtn;
    engine::Ref<engine::Button> _logoutBtn;

    void ClickGoogleBtn();
    void CallbackGoogleMapping(const std::optional<platform::AuthToken>& authToken,
                               const std::optional<platform::GamePlatformError>& error);

protected:
    void Awake() override;
    void OnEnable() override;
};
