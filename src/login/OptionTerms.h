#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

/// The settings window's terms popup: the three policy pages (Korean for the stored language
/// Korean, English otherwise) in the lobby's web view panel, which the hub opens.
class OptionTerms : public engine::Component {
    ENGINE_COMPONENT(OptionTerms)
public:
    static void Reflect(engine::TypeBuilder<OptionTerms>& builder);

    engine::Ref<engine::Button> _serviceBtn;
    engine::Ref<engine::Button> _personalBtn;
    engine::Ref<engine::Button> _pushBtn;
    engine::Ref<engine::Button> _checkBtn;

    void ClickServiceBtn();
    void ClickPersonalBtn();
    void ClickPushBtn();
    void ClickCheckBtn();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Open(const char* page);
};
