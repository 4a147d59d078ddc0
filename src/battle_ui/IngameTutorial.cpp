/*
 * Runs one battle lesson as a small state machine. InitIngameTutorial picks the text, places the
 * finger and stores the starting unit count; Update then polls each frame before the battle and
 * hands over to the step method of the mode. The picking lessons move TutorialStep from 0 (open
 * the inventory) to 1 (place a unit) and destroy the object at 2. The finger is a child that gets
 * moved under foreign buttons, so it has to be brought back before the lesson ends itself.
 */
#include "battle_ui/IngameTutorial.h"

#include "battle/ScreenPrefabs.h"

#include "battle/BattleManager.h"
#include "battle/PickingManager.h"
#include "battle_ui/IngameInvenController.h"
#include "battle_ui/StageUIController.h"
#include "battle_ui/UnitMergeTutorial.h"
#include "battle_ui/WidgetRefs.h"
#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "services/ResourceManager.h"
#include "state/LocalManager.h"

ENGINE_REGISTER_COMPONENT(IngameTutorial);

namespace {

// The battle core places this screen on its own (see battle/ScreenPrefabs.h).
const bool kIngameTutorialPlacedByTheCore = ScreenPrefabs::Register("prefab/Ingame/IngameTutorial");

}  // namespace

namespace {

using Kind = ZUG::eIngameTutorial;

// Looked up afresh on each call and null when there is no stage screen, so callers check the
// result before using its buttons.
StageUIController* Screen() {
    return StageUIController::Of(PickingManager::GetInstance()->UIController);
}

int FriendsOfType(int unitType) {
    return BattleManager::GetInstance()->GetCurrentUnitCount(unitType);
}

}  // namespace

void IngameTutorial::Reflect(engine::TypeBuilder<IngameTutorial>& b) {
    b.Child("MainTextParent", &IngameTutorial::MainTextParent, "MainTextParent")
        .Child("MainText", &IngameTutorial::MainText, "MainTextParent/MainText")
        .Child("FingerImage", &IngameTutorial::FingerImage, "FingerImgae");
}

void IngameTutorial::Awake() {
    engine::LinkChildren(*this);
}

// Moves the finger under the button and offsets it from there. The local position is zeroed first
// because the offset is added to the current anchored position; without the reset, repeated calls
// would push the finger further away. With byWidth, a button 200 wide gives an offset of (100,
// 100). Without a finger or a target nothing moves.
void IngameTutorial::FingerOn(engine::GameObject* button, bool byWidth) {
    engine::Image* finger = FingerImage.Get();
    engine::RectTransform* target = widgetrefs::RectOf(button);
    if (finger == nullptr || target == nullptr)
        return;
    finger->GetGameObject()->SetParent(button, false);
    finger->GetTransform()->SetLocalPosition(glm::vec3(0.0f));
    const glm::vec2 size = target->GetRect().Size();
    const glm::vec2 offset =
        byWidth ? glm::vec2(size.x * 0.5f, size.x * 0.5f) : glm::vec2(size.y * 0.5f, size.x * 0.5f);
    if (FingerImageRT != nullptr)
        FingerImageRT->SetAnchoredPosition(FingerImageRT->AnchoredPosition() + offset);
}

void IngameTutorial::ShowTextAndFinger(bool show) {
    if (engine::GameObject* box = MainTextParent.Get())
        box->SetActive(show);
    if (engine::Image* finger = FingerImage.Get())
        finger->GetGameObject()->SetActive(show);
}

void IngameTutorial::InitIngameTutorial(ZUG::eIngameTutorial _Tutorialmode,
                                        engine::GameObject* _canvas) {
    TutorialMode = _Tutorialmode;
    canvas = _canvas;
    if (_canvas != nullptr)
        GetGameObject()->SetParent(_canvas, false);
    if (engine::RectTransform* rect = widgetrefs::RectOf(GetGameObject()))
        rect->SetAnchoredPosition({0.0f, 0.0f});
    GetTransform()->SetLocalScale(glm::vec3(1.0f));
    // Must be set before the switch, since FingerOn applies its offset through this pointer.
    FingerImageRT = widgetrefs::RectOf(FingerImage ? FingerImage->GetGameObject() : nullptr);
    Invencontroller = IngameInvenController::Of(PickingManager::GetInstance()->invenController);
    StageUIController* screen = Screen();
    engine::GameObject* openButton =
        screen && screen->InvenSwitch ? screen->InvenSwitch->GetGameObject() : nullptr;
    switch (_Tutorialmode) {
        case Kind::UnitPiking:
            if (engine::Text* text = MainText.Get())
                text->text = LocalManager::GetStr("85000");
            // The starting count is the baseline for success: with 3 units of type 1 now, the
            // lesson counts as done once a release finds 4.
            UnitCount = FriendsOfType(1);
            FingerOn(openButton, true);
            break;
        case Kind::IngameGacha:
            if (engine::Text* text = MainText.Get())
                text->text = LocalManager::GetStr("85002");
            FingerOn(
                screen && screen->UnitGachaBtn ? screen->UnitGachaBtn->GetGameObject() : nullptr,
                false);
            break;
        case Kind::UnitMerge: {
            // The merge lesson lives in its own popup, which takes this object's place as the
            // screen's StageTutorial. The early return keeps the registration at the end from
            // overwriting it with the object being destroyed.
            engine::GameObject* popup =
                ResourceManager::GetInstance()->Instantiate(kMergePopupPrefab);
            if (popup != nullptr) {
                if (UnitMergeTutorial* merge = popup->GetComponent<UnitMergeTutorial>())
                    merge->InitMergeTutorialPopup(_canvas);
                if (screen != nullptr)
                    screen->StageTutorial = popup;
            }
            Destroy(GetGameObject());
            return;
        }
        case Kind::HeroPicking:
            // The board is switched to filter 2 up front, the same value PickingStep later
            // compares with. The text box stays hidden until the inventory is opened.
            if (IngameInvenController* board = Invencontroller.Get())
                board->OnClickUnitFilter(2);
            UnitCount = FriendsOfType(2);
            FingerOn(openButton, true);
            if (engine::GameObject* box = MainTextParent.Get())
                box->SetActive(false);
            break;
        default:
            return;
    }
    if (screen != nullptr)
        screen->StageTutorial = GetGameObject();
}

void IngameTutorial::Update() {
    const ZUG::eBattleState state = BattleManager::GetInstance()->BattleState;
    if (state == ZUG::eBattleState::BattleInProgress) {
        Destroy(GetGameObject());
        return;
    }
    // Lessons advance only before the battle; in other states apart from a battle in progress,
    // which ends the lesson, they wait unchanged.
    if (state != ZUG::eBattleState::BeforeBattle)
        return;
    if (TutorialMode == Kind::UnitPiking)
        UnitPickingTutorialUpdate();
    else if (TutorialMode == Kind::IngameGacha)
        IngameGachaTutorialUpdate();
    else if (TutorialMode == Kind::HeroPicking)
        HeroUnitPickingTutorialUpdate();
}

void IngameTutorial::UnitPickingTutorialUpdate() {
    PickingStep(1);
}

void IngameTutorial::HeroUnitPickingTutorialUpdate() {
    PickingStep(2);
}

// Steps advance on pointer releases only, so a press or drag in progress changes nothing. Type 1
// is the army lesson and type 2 the hero lesson. A missing board counts as a closed inventory,
// which is why the later uses of board are guarded by open alone.
void IngameTutorial::PickingStep(int unitType) {
    const IngameInvenController* board = Invencontroller.Get();
    const bool open = board != nullptr && board->openInventory;
    const bool released = engine::Input::PointerUp();
    const bool army = unitType == 1;
    if (TutorialStep == 0) {
        if (released && open) {
            if (!army)
                if (engine::GameObject* box = MainTextParent.Get())
                    box->SetActive(true);
            if (engine::Text* text = MainText.Get())
                text->text = LocalManager::GetStr("85001");
            TutorialStep = 1;
        }
    } else if (TutorialStep == 1) {
        if (released) {
            // Another filter hides the wanted units, so text and finger disappear until a release
            // finds the right filter again.
            if (open && board->unitFilterState != unitType) {
                ShowTextAndFinger(false);
            } else if (open) {
                ShowTextAndFinger(true);
            } else {
                // The inventory was closed without finishing: the opening hint returns for the
                // army, the hero box is hidden again, and the finger goes back to the open button
                // as the step drops to 0.
                if (army) {
                    if (engine::Text* text = MainText.Get())
                        text->text = LocalManager::GetStr("85000");
                } else if (engine::GameObject* box = MainTextParent.Get()) {
                    box->SetActive(false);
                }
                StageUIController* screen = Screen();
                FingerOn(
                    screen && screen->InvenSwitch ? screen->InvenSwitch->GetGameObject() : nullptr,
                    true);
                --TutorialStep;
            }
            // Checked after the step back, so the two can cancel out: a new unit with the
            // inventory closed goes 1, 0, 1, and the lesson ends at a release that finds it open,
            // going 1 to 2.
            if (FriendsOfType(unitType) > UnitCount)
                ++TutorialStep;
        }
        // Runs every frame of step 1, not just on releases, so the finger reaches the filter
        // button as soon as the inventory is open. After a step back to 0 it is skipped and the
        // finger stays on the open button.
        if (TutorialStep == 1 && open && board->NormalFilterBtn) {
            if (engine::Image* finger = FingerImage.Get()) {
                finger->GetGameObject()->SetParent(board->NormalFilterBtn->GetGameObject(), false);
                finger->GetTransform()->SetLocalPosition(glm::vec3(0.0f));
                if (FingerImageRT != nullptr) {
                    // The offset comes from the finger's own size and is set, not added, so
                    // repeating it each frame is harmless: a 60 by 80 finger sits at (30, -40).
                    const glm::vec2 size = FingerImageRT->GetRect().Size();
                    FingerImageRT->SetAnchoredPosition({size.x * 0.5f, -size.y * 0.5f});
                }
            }
        }
    }
    if (TutorialStep >= 2) {
        // The finger hangs under a button of another object by now; taking it back makes it go
        // away together with the lesson.
        if (engine::Image* finger = FingerImage.Get())
            finger->GetGameObject()->SetParent(GetGameObject(), false);
        Destroy(GetGameObject());
    }
}

// Once a release finds the gold window or the inventory open, the hint has done its work and is
// hidden. Nothing here shows it again, and the object itself stays until the battle is in
// progress.
void IngameTutorial::IngameGachaTutorialUpdate() {
    if (!engine::Input::PointerUp())
        return;
    const StageUIController* screen = Screen();
    const bool goldWindow = screen != nullptr && screen->GoldGachaUI.Get() != nullptr;
    const IngameInvenController* board = Invencontroller.Get();
    if (goldWindow || (board != nullptr && board->openInventory))
        ShowTextAndFinger(false);
}
