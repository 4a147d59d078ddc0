/*
 * Shows how an arena attack or a hero battle ended and makes the player's score run from its old
 * value to its new one. The popup starts at half size; InitArenaResult picks the panel, writes the
 * old score and starts a growth tween, whose completion starts the count. The label written at
 * once and the count that follows both take their numbers from CurrentScore, which reads the
 * battle's result record afresh at each call. That record therefore has to be in BattleManager
 * before InitArenaResult runs and stay unchanged until the tween ends.
 */
#include "battle_ui/ArenaResultPopup.h"

#include <cmath>
#include <string>

#include "battle/BattleManager.h"
#include "battle_ui/BattleInfoPopup.h"
#include "battle_ui/StageUIController.h"
#include "battle_ui/WidgetRefs.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "platform/Format.h"
#include "services/SoundManager.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/ModeManager.h"

namespace {

using Mode = ZUG::eIngameModeType;

using widgetrefs::SetActive;

// Sets x to 0 and keeps y, so the button moves sideways at most. InitArenaResult uses it for a
// draw or a defeat; after a victory the button keeps its laid-out place.
void CentreOk(const engine::Ref<engine::Button>& ok) {
    if (engine::Button* button = ok.Get())
        if (auto* rect = dynamic_cast<engine::RectTransform*>(button->GetTransform()))
            rect->SetAnchoredPosition({0.0f, rect->AnchoredPosition().y});
}

}  // namespace

ENGINE_REGISTER_COMPONENT(ArenaResultPopup);

void ArenaResultPopup::Reflect(engine::TypeBuilder<ArenaResultPopup>& b) {
    b.Field("VictoryParent", &ArenaResultPopup::VictoryParent)
        .Field("DefeatedParent", &ArenaResultPopup::DefeatedParent)
        .Field("DrawParent", &ArenaResultPopup::DrawParent)
        .Field("PetBonusParent", &ArenaResultPopup::PetBonusParent)
        .Field("PetBouneImage", &ArenaResultPopup::PetBouneImage)
        .Field("EventBonusImage", &ArenaResultPopup::EventBonusImage)
        .Field("OKBtn", &ArenaResultPopup::OKBtn)
        .Field("PointMain", &ArenaResultPopup::PointMain)
        .Field("PointSub", &ArenaResultPopup::PointSub)
        .Field("PetBonusCountText", &ArenaResultPopup::PetBonusCountText)
        .Field("EventBonusCountText", &ArenaResultPopup::EventBonusCountText)
        .Field("OKBtnText", &ArenaResultPopup::OKBtnText)
        .Field("BattleInfoBtn", &ArenaResultPopup::BattleInfoBtn)
        .Field("ArenaKillReward", &ArenaResultPopup::ArenaKillReward)
        .Field("GoldRewardCount", &ArenaResultPopup::GoldRewardCount);
}

void ArenaResultPopup::Awake() {
    canvas = engine::GameObject::Find("Canvas");
    if (engine::Text* ok = OKBtnText.Get())
        ok->text = LocalManager::GetStr(kOkKey);
    SetActive(PetBonusParent, false);
    SetActive(PetBouneImage, false);
    // The growth tween names just its end scale of 1, so this half size is what it grows from.
    GetTransform()->SetLocalScale(glm::vec3(0.5f));
    if (engine::Button* info = BattleInfoBtn.Get())
        info->onClick.AddListener([this] { OnCLicArenakBattleInfo(); });
}

void ArenaResultPopup::OnEnable() {
    if (engine::Button* ok = OKBtn.Get())
        ok->onClick.AddListener([this] { OnCliekOKBtn(); });
}

void ArenaResultPopup::OnDisable() {
    // Each enable adds a listener, so without this a popup switched off and on again would run its
    // OK handler twice per tap. It drops whatever else listens to the button too.
    if (engine::Button* ok = OKBtn.Get())
        ok->onClick.RemoveAllListeners();
}

// Adds the bonus points to the plain score gap: a gap of 12 with 3 pet and 5 event points gives a
// change of 20, and a gap of -10 with 3 pet points gives -7. Without a record, `before` is still
// filled but the change stays 0 and `counted` false, which tells ScoreCountAni not to start. Other
// modes return all zeros.
ArenaResultPopup::Score ArenaResultPopup::CurrentScore() {
    const BattleManager* battle = BattleManager::GetInstance();
    const GameData* data = GameData::GetInstance();
    Score score;
    const Mode mode = ModeManager::GetInstance()->ModeType;
    if (mode == Mode::ArenaAtt) {
        score.before = data->pvpScore;
        if (battle->arenaResult) {
            const auto& r = *battle->arenaResult;
            score.change = r.scoreGap + r.petBonusPoint + r.eventBonusPoint;
            score.counted = true;
        }
    } else if (mode == Mode::HeroBattle) {
        score.before = data->heroPvpScore;
        if (battle->heroArenaResult) {
            const auto& r = *battle->heroArenaResult;
            score.change = r.scoreGap + r.petBonusPoint + r.eventBonusPoint;
            score.counted = true;
        }
    }
    return score;
}

void ArenaResultPopup::InitArenaResult(ZUG::eBattleResult _Result) {
    BattleManager* battle = BattleManager::GetInstance();
    if (StageUIController* hud = StageUIController::Of(battle->UIController))
        hud->StageResultBg();
    // The callback runs 1.5 seconds later, when the popup may already be destroyed; it therefore
    // holds a Ref and checks it instead of capturing `this`.
    engine::Tweens::Scale(GetTransform(), glm::vec3(1.0f), 1.5f)
        .SetEase(engine::Ease::OutBounce)
        .OnComplete([self = engine::Ref<ArenaResultPopup>(this)] {
            if (ArenaResultPopup* popup = self.Get())
                popup->ScoreCountAni();
        });
    SoundManager* sound = SoundManager::GetInstance();
    // Exactly one of the three panels is switched on for a known result. Any other value leaves
    // panels and sound alone, while the score and gold below are still filled in.
    switch (_Result) {
        case ZUG::eBattleResult::Draw:
            SetActive(DrawParent, true);
            SetActive(DefeatedParent, false);
            SetActive(VictoryParent, false);
            CentreOk(OKBtn);
            sound->PlayEffectSound("INGAME_lose");
            break;
        case ZUG::eBattleResult::Defeated:
            SetActive(DefeatedParent, true);
            SetActive(VictoryParent, false);
            SetActive(DrawParent, false);
            CentreOk(OKBtn);
            sound->PlayEffectSound("INGAME_lose");
            break;
        case ZUG::eBattleResult::Victory: {
            SetActive(VictoryParent, true);
            SetActive(DefeatedParent, false);
            SetActive(DrawParent, false);
            const Mode mode = ModeManager::GetInstance()->ModeType;
            int pet = 0;
            int event = 0;
            // The mode decides which record is read, and the record is tested before use because
            // it can be absent. The bonus then stays 0 and its group is not switched on.
            if (mode == Mode::ArenaAtt && battle->arenaResult) {
                pet = battle->arenaResult->petBonusPoint;
                event = battle->arenaResult->eventBonusPoint;
            } else if (mode == Mode::HeroBattle && battle->heroArenaResult) {
                pet = battle->heroArenaResult->petBonusPoint;
                event = battle->heroArenaResult->eventBonusPoint;
            }
            if (pet > 0) {
                SetActive(PetBonusParent, true);
                if (engine::Text* text = PetBonusCountText.Get())
                    text->text = "+" + std::to_string(pet);
            }
            if (event > 0) {
                SetActive(EventBonusImage, true);
                if (engine::Text* text = EventBonusCountText.Get())
                    text->text = "+" + std::to_string(event);
            }
            sound->PlayEffectSound("INGAME_Victory");
            break;
        }
        default:
            break;
    }
    const int reward = battle->ArenaRewardGold;
    // Writes the score from before the battle, so the old value is on screen while the popup grows
    // and the count has a visible start.
    SetScoreCount();
    if (reward > 0) {
        SetActive(ArenaKillReward, true);
        if (engine::Text* text = GoldRewardCount.Get())
            text->text = std::to_string(reward);
    }
}

void ArenaResultPopup::SetScoreCount() {
    const Score score = CurrentScore();
    engine::Text* sub = PointSub.Get();
    const Mode mode = ModeManager::GetInstance()->ModeType;
    // Modes without an arena score show a plain 0 and no change label.
    if (mode != Mode::ArenaAtt && mode != Mode::HeroBattle) {
        if (sub)
            sub->GetGameObject()->SetActive(false);
        if (engine::Text* main = PointMain.Get())
            main->text = "0";
        return;
    }
    if (sub != nullptr) {
        // A gain needs its plus sign written out, while a loss brings its own minus: 20 becomes "
        // + 20" in green and -7 becomes "-7" in red. A change of 0 hides the label, and nothing in
        // this class shows it again.
        if (score.change > 0) {
            sub->color = engine::Color(0.30980393f, 0.6039216f, 0.05882353f, 1.0f);
            sub->text = " + " + std::to_string(score.change);
        } else if (score.change < 0) {
            sub->color = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
            sub->text = std::to_string(score.change);
        } else {
            sub->GetGameObject()->SetActive(false);
        }
    }
    if (engine::Text* main = PointMain.Get())
        main->text = platform::Format("{0:#,##0}", score.before);
}

void ArenaResultPopup::ScoreCountAni() {
    const Score score = CurrentScore();
    // Without the match's record there is nothing to count: the old score stays.
    if (!score.counted)
        return;
    StartCoroutine("AddCount", AddCount(static_cast<float>(score.before + score.change),
                                        static_cast<float>(score.before)));
}

void ArenaResultPopup::ShowPoints(float points) {
    if (engine::Text* main = PointMain.Get())
        main->text = platform::Format("{0:#,##0}", static_cast<long long>(std::round(points)));
}

// The step is fixed at the start, so the run lasts about one second whatever the distance. From
// 1200 to 1230 the step is 30, and a frame of 0.02 seconds adds 0.6. Equal values skip the loop
// and the score is written once.
engine::Routine ArenaResultPopup::AddCount(float target, float current) {
    const float step = target - current;
    const bool up = target >= current;
    while (current != target) {
        current += step * engine::Time::DeltaTime();
        // Frame times rarely add up to exactly one second. Clamping the overshoot makes `current`
        // equal to the target, which the loop's inequality test needs in order to end.
        if ((up && current > target) || (!up && current < target))
            current = target;
        ShowPoints(current);
        co_await engine::NextFrame();
    }
    ShowPoints(target);
}

engine::Routine ArenaResultPopup::RemoveCount(float target, float current) {
    const float step = current - target;
    while (current > target) {
        current -= step * engine::Time::DeltaTime();
        if (current < target)
            current = target;
        ShowPoints(current);
        co_await engine::NextFrame();
    }
    ShowPoints(target);
}

void ArenaResultPopup::OnCliekOKBtn() {
    // Set before the scene change so that a changed battle speed does not carry over into the
    // lobby.
    engine::Time::SetTimeScale(1.0f);
    engine::SceneManager::LoadScene("LobbyScene");
}

void ArenaResultPopup::OnCLicArenakBattleInfo() {
    // The member is passed by reference: OpenFrom stores the sheet it makes there, and later taps
    // reopen that same sheet.
    BattleInfoPopup::OpenFrom(battleInfoPopup, canvas.Get(), GetGameObject());
}
