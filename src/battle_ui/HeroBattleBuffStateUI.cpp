/*
 * Sums up stat effects and shows them as rows, for the friendly side or the enemy side depending
 * on Isbuff. Each showing runs the same path: OnEnable picks SetBuffData or SetDebuffData, which
 * clear the shared BuffData, run each effect through a Calc function that drops the wrong side,
 * and let Add put it into the total of its stat. Show then turns the totals into visible rows and
 * fits the panel's height to them. Both panels read the friendly units' skills; the formation
 * counts only on the buff panel.
 */
#include "battle_ui/HeroBattleBuffStateUI.h"

#include <string>

#include "battle/BattleManager.h"
#include "battle/Unit.h"
#include "engine/core/Color.h"
#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/Format.h"
#include "state/LocalManager.h"
#include "tables/FormationData.h"
#include "tables/GameBalance.h"
#include "tables/SkillBuffData.h"

ENGINE_REGISTER_COMPONENT(HeroBattleBuffStateUI);

namespace {

// These two are the values of an effect's distinguish field, the side it acts on. Each panel drops
// only the opposite side, so an effect with another value, such as 0, counts on both.
constexpr int kFriendTeam = 1;
constexpr int kEnemy = 2;
// These two are the value types of an effect: an integer is counted as stored, a percentage is
// stored as a fraction. An effect of another type counts as 0.
constexpr int kInteger = 1;
constexpr int kPercent = 2;
constexpr float kRowHeight = 27.0f;

// Gives null for an unset row, a child number out of range or a child without a text, so callers
// can skip a row that is laid out differently.
engine::Text* TextOf(const engine::Ref<engine::GameObject>& row, int child) {
    engine::GameObject* o = row.Get();
    if (o == nullptr || child < 0 || child >= o->ChildCount())
        return nullptr;
    return o->GetChild(child)->GetComponent<engine::Text>();
}

}  // namespace

// The keys given here need not match the member names: CriticalDamage fills CriricalDamage.
void HeroBattleBuffStateUI::Reflect(engine::TypeBuilder<HeroBattleBuffStateUI>& b) {
    b.Field("Isbuff", &HeroBattleBuffStateUI::Isbuff)
        .Field("hp", &HeroBattleBuffStateUI::hp)
        .Field("Att", &HeroBattleBuffStateUI::Att)
        .Field("Def", &HeroBattleBuffStateUI::Def)
        .Field("AttackSpeed", &HeroBattleBuffStateUI::AttackSpeed)
        .Field("MoveSpeed", &HeroBattleBuffStateUI::MoveSpeed)
        .Field("Avoid", &HeroBattleBuffStateUI::Avoid)
        .Field("CriticalRate", &HeroBattleBuffStateUI::CriticalRate)
        .Field("CriricalDamage", &HeroBattleBuffStateUI::CriricalDamage)
        .Field("NonBuff", &HeroBattleBuffStateUI::NonBuff)
        .Field("Namechild", &HeroBattleBuffStateUI::Namechild)
        .Field("dataChild", &HeroBattleBuffStateUI::dataChild);
}

void HeroBattleBuffStateUI::Awake() {
    MyrectTransform = dynamic_cast<engine::RectTransform*>(GetTransform());
}

void HeroBattleBuffStateUI::OnEnable() {
    // Colours and labels are set at the first showing only. A later change of Isbuff would switch
    // the numbers but not the colours.
    if (!labelled_) {
        labelled_ = true;
        const engine::Color colour = Isbuff ? engine::Color(58 / 255.0f, 136 / 255.0f, 233 / 255.0f)
                                            : engine::Color(181 / 255.0f, 44 / 255.0f, 44 / 255.0f);
        engine::GameObject* self = GetGameObject();
        // Reaches the texts two levels down, the children of each row, so names and values get the
        // same colour.
        for (int r = 0; r < self->ChildCount(); ++r) {
            engine::GameObject* row = self->GetChild(r);
            for (int c = 0; c < row->ChildCount(); ++c)
                if (engine::Text* text = row->GetChild(c)->GetComponent<engine::Text>())
                    text->color = colour;
        }
        if (engine::Text* none = TextOf(NonBuff, 0))
            none->text = LocalManager::GetStr("70041");
        const std::pair<const engine::Ref<engine::GameObject>*, const char*> labels[] = {
            {&hp, "70023"},           {&Att, "70024"},           {&Def, "70025"},
            {&AttackSpeed, "70026"},  {&MoveSpeed, "70027"},     {&Avoid, "70028"},
            {&CriticalRate, "70029"}, {&CriricalDamage, "70030"}};
        for (const auto& [row, key] : labels)
            if (engine::Text* label = TextOf(*row, Namechild))
                label->text = LocalManager::GetStr(key);
    }
    // Filled anew at each showing, because the formation and the list of friends may have changed
    // since the last one.
    if (Isbuff)
        SetBuffData();
    else
        SetDebuffData();
    // The press that showed the panel is not the press that hides it.
    shownFrame_ = engine::Time::FrameCount();
}

void HeroBattleBuffStateUI::OnDisable() {
    BuffData.SerZero();
}

void HeroBattleBuffStateUI::Update() {
    if (engine::Input::GetMouseButtonDown(0) && engine::Time::FrameCount() != shownFrame_)
        GetGameObject()->SetActive(false);
}

// A percentage of 0.25 counts as 25 and an integer of 30 stays 30, while either one aimed at the
// enemy counts as 0.
float HeroBattleBuffStateUI::CalcBuffValue(int distinguish, int valueType, float TargetValue) {
    if (distinguish == kEnemy)
        return 0.0f;
    if (valueType == kPercent)
        return TargetValue * 100.0f;
    if (valueType == kInteger)
        return TargetValue;
    return 0.0f;
}

float HeroBattleBuffStateUI::CalcDeBuffValue(int distinguish, int valueType, float TargetValue) {
    if (distinguish == kFriendTeam)
        return 0.0f;
    // The side is already checked, so 0 is passed to get past the enemy test in CalcBuffValue and
    // use only its scaling. An enemy effect of 0.25 as a percentage thus gives 25 here and 0 on
    // the buff panel.
    return CalcBuffValue(0, valueType, TargetValue);
}

// Maps an ability code to its total. Effects on the same stat add up, so 10 and 5 for code 1011
// make Att 15; a code without a row on the panel is dropped.
void HeroBattleBuffStateUI::Add(int ability, float value) {
    switch (ability) {
        case 1008:
            BuffData.AttackSpeed += value;
            break;
        case 1011:
            BuffData.Att += value;
            break;
        case 1023:
            BuffData.Avoid += value;
            break;
        case 1024:
            BuffData.hp += value;
            break;
        case 1025:
            BuffData.Def += value;
            break;
        case 1026:
            BuffData.CriticalRate += value;
            break;
        case 1027:
            BuffData.CriricalDamage += value;
            break;
        case 1029:
            BuffData.MoveSpeed += value;
            break;
        default:
            break;
    }
}

void HeroBattleBuffStateUI::CheckFormationBuff() {
    const Formation* row = GameBalance::formationdata
                               ? GameBalance::formationdata->GetFormationData(
                                     BattleManager::GetInstance()->HeroBattleFormationIndex)
                               : nullptr;
    // Without a formation table or a row for the current index the formation adds nothing, and the
    // heroes' skills are still counted.
    if (row == nullptr)
        return;
    Add(row->abilityEx1, CalcBuffValue(row->distinguish1, row->ex1ValueType, row->ex1Value));
    Add(row->abilityEx2, CalcBuffValue(row->distinguish2, row->ex2ValueType, row->ex2Value));
}

void HeroBattleBuffStateUI::CheckBuff(const SkillBuff* buff) {
    if (buff == nullptr)
        return;
    // Each of the four slots has its own ability, side and value type. A slot for the other side
    // adds 0, so one skill can feed both panels.
    Add(buff->abilityEx1, CalcBuffValue(buff->distinguish1, buff->ex1ValueType, buff->ex1Value));
    Add(buff->abilityEx2, CalcBuffValue(buff->distinguish2, buff->ex2ValueType, buff->ex2Value));
    Add(buff->abilityEx3, CalcBuffValue(buff->distinguish3, buff->ex3ValueType, buff->ex3Value));
    Add(buff->abilityEx4, CalcBuffValue(buff->distinguish4, buff->ex4ValueType, buff->ex4Value));
}

void HeroBattleBuffStateUI::CheckDebuff(const SkillBuff* buff) {
    if (buff == nullptr)
        return;
    Add(buff->abilityEx1, CalcDeBuffValue(buff->distinguish1, buff->ex1ValueType, buff->ex1Value));
    Add(buff->abilityEx2, CalcDeBuffValue(buff->distinguish2, buff->ex2ValueType, buff->ex2Value));
    Add(buff->abilityEx3, CalcDeBuffValue(buff->distinguish3, buff->ex3ValueType, buff->ex3Value));
    Add(buff->abilityEx4, CalcDeBuffValue(buff->distinguish4, buff->ex4ValueType, buff->ex4Value));
}

void HeroBattleBuffStateUI::SetBuffData() {
    // Add only accumulates, so the totals must start from 0 or a refill would count effects twice.
    BuffData.SerZero();
    // Hidden before Show runs, because Show counts the active children and a notice left over from
    // an earlier showing would pass for a stat row.
    if (engine::GameObject* none = NonBuff.Get())
        none->SetActive(false);
    CheckFormationBuff();
    const BattleManager::UnitList& friends = BattleManager::GetInstance()->FriendList;
    // Only units of type 2 that hold a buff skill count; empty references are passed over. Two
    // heroes with the same skill both add to the totals.
    for (std::size_t i = 0; i < friends.size(); ++i)
        if (const Unit* unit = friends[i].Get(); unit && unit->myUnitData.unitType == 2)
            if (unit->myBuffskillData)
                CheckBuff(&*unit->myBuffskillData);
    Show();
}

void HeroBattleBuffStateUI::SetDebuffData() {
    BuffData.SerZero();
    if (engine::GameObject* none = NonBuff.Get())
        none->SetActive(false);
    // The friendly list is right here too: these are the effects that the player's own heroes put
    // on the enemy.
    const BattleManager::UnitList& friends = BattleManager::GetInstance()->FriendList;
    for (std::size_t i = 0; i < friends.size(); ++i)
        if (const Unit* unit = friends[i].Get(); unit && unit->myUnitData.unitType == 2)
            if (unit->myBuffskillData)
                CheckDebuff(&*unit->myBuffskillData);
    Show();
}

void HeroBattleBuffStateUI::Show() {
    // The flag only decides whether a percent sign follows the number; the scaling was done when
    // the effect was added.
    const std::tuple<const engine::Ref<engine::GameObject>*, float, bool> rows[] = {
        {&hp, BuffData.hp, true},
        {&Att, BuffData.Att, true},
        {&Def, BuffData.Def, true},
        {&AttackSpeed, BuffData.AttackSpeed, false},
        {&MoveSpeed, BuffData.MoveSpeed, false},
        {&Avoid, BuffData.Avoid, false},
        {&CriticalRate, BuffData.CriticalRate, true},
        {&CriricalDamage, BuffData.CriricalDamage, true}};
    for (const auto& [row, total, percent] : rows) {
        engine::GameObject* o = row->Get();
        if (o == nullptr)
            continue;
        // A total of 0 or below hides its row, so effects that cancel out, such as 10 and -10,
        // show nothing.
        o->SetActive(total > 0.0f);
        if (total > 0.0f)
            if (engine::Text* value = TextOf(*row, dataChild))
                value->text = platform::FloatToText(total) + (percent ? "%" : "");
    }
    engine::GameObject* self = GetGameObject();
    int active = 0;
    // Counts every active direct child, so any extra child of the panel would add to the height as
    // well.
    for (int i = 0; i < self->ChildCount(); ++i)
        active += self->GetChild(i)->ActiveSelf() ? 1 : 0;
    if (active == 0) {
        if (engine::GameObject* none = NonBuff.Get())
            none->SetActive(true);
        // The notice takes the place of one row in the height.
        active = 1;
    }
    if (MyrectTransform != nullptr) {
        const glm::vec2 size = MyrectTransform->SizeDelta();
        // One row height is added to those in use: three active rows give 27 * 4 = 108, the notice
        // alone gives 54. The width stays as it is.
        MyrectTransform->SetSizeDelta({size.x, kRowHeight * static_cast<float>(active + 1)});
    }
}
