/*
 * Enters the foundation's component types in the engine's component registry, one Register call
 * for each type. The types are passed as template arguments, which is why their headers are
 * included here; a type added to the list needs its include as well as its call.
 */
#include "foundation/FoundationComponents.h"

#include "engine/Reflection.h"
#include "foundation/BounceAnim.h"
#include "foundation/CameraResolution.h"
#include "foundation/CheckFPS.h"
#include "foundation/CheckPopupUI.h"
#include "foundation/CommonUISwitch.h"
#include "foundation/EffectAutoDestroy.h"
#include "foundation/EffectManager.h"
#include "foundation/FadeIn.h"
#include "foundation/FadeOut.h"
#include "foundation/GameBalance.h"
#include "foundation/GeneralRewardItem.h"
#include "foundation/GeneralTabUI.h"
#include "foundation/LoadingFullScreen.h"
#include "foundation/NoticePopupUI.h"
#include "foundation/PopupControlUI.h"
#include "foundation/PopupSimple.h"
#include "foundation/RecievePopupUI.h"
#include "foundation/ResourceManager.h"
#include "foundation/SoundManager.h"
#include "foundation/StageRewardUIUnit.h"
#include "foundation/TextFontChangeAll.h"
#include "foundation/TextFontChangeInChildren.h"
#include "foundation/TextLocalize.h"
#include "foundation/ViewCharacterRotate.h"
#include "foundation/WorldUI.h"

// Nothing here guards against a second run: repeating it is harmless only as long as Register
// accepts a type it already holds.
void RegisterFoundationComponents() {
    // Taken by reference, so the types go into the registry that Instance() hands out and not into
    // a copy.
    auto& r = engine::ComponentRegistry::Instance();
    // Managers.
    r.Register<GameBalance>();
    r.Register<ResourceManager>();
    r.Register<SoundManager>();
    r.Register<EffectManager>();
    r.Register<EffectAutoDestroy>();
    // Texts, popups and widgets.
    r.Register<TextLocalize>();
    r.Register<TextFontChangeInChildren>();
    r.Register<TextFontChangeAll>();
    r.Register<PopupSimple>();
    r.Register<PopupControlUI>();
    // Like NoticePopupUI and RecievePopupUI, this type is also named in ENGINE_REGISTER_COMPONENT
    // in its own source file.
    r.Register<CheckPopupUI>();
    r.Register<NoticePopupUI>();
    r.Register<RecievePopupUI>();
    r.Register<LoadingFullScreen>();
    r.Register<GeneralTabUI>();
    r.Register<GeneralRewardItem>();
    r.Register<StageRewardUIUnit>();
    r.Register<FadeIn>();
    r.Register<FadeOut>();
    r.Register<BounceAnim>();
    r.Register<WorldUI>();
    r.Register<ViewCharacterRotate>();
    r.Register<CameraResolution>();
    r.Register<CommonUISwitch>();
    r.Register<CheckFPS>();
}
