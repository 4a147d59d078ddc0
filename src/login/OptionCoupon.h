#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "state/RequestCallback.h"

/// The settings window's coupon popup: redeems the typed code with the game server (store
/// "GG") and shows the outcome as a lobby notice. The code is sent exactly as typed, as one
/// URL-encoded form field, so no text in it can add or change a field.
class OptionCoupon : public engine::Component {
    ENGINE_COMPONENT(OptionCoupon)
public:
    static void Reflect(engine::TypeBuilder<OptionCoupon>& builder);

    engine::Ref<engine::InputField> _input;
    engine::Ref<engine::Button> _exitBtn;
    engine::Ref<engine::Button> _receiveBtn;

    void ClickReceiveBtn();
    void ClickExitBtn();
    void CouponCallback(const WebRequestPtr& www);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
