/*
 * Fills three anchors on the lobby ship with randomly drawn models of characters the player owns,
 * and keeps their animators switching between an idle and a victory clip. Initialize clears the
 * anchors, then reaches ModelSet directly when the normal deck is loaded, or through the callback
 * of a deck request otherwise. ModelSet filters the owned rows, draws from them and hands each
 * pick to Place, whose returned animator is then driven by Update. Disabling the component clears
 * the crew, so Initialize has to run again for the next showing.
 */
#include "lobby/HeroInShipControl.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/scene/SphereCollider.h"
#include "services/ResourceManager.h"
#include "state/GameData.h"
#include "state/StageRequests.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"

ENGINE_REGISTER_COMPONENT(HeroInShipControl);

namespace {

constexpr int kExcludedHeroes[] = {1003, 1007};
constexpr int kExcludedUnits[] = {25, 33, 36, 39, 40};
constexpr int kStandsBackGroup = 1024;

// Without a loaded normal deck the list is empty; empty slots are skipped, and a code held twice
// appears twice.
std::vector<int> OwnedCodes() {
    std::vector<int> codes;
    if (const InventoryArray* normal = GameData::InvenData.GetInvenData(ZUG::eDeckIndex::Normal)) {
        for (const auto& entry : *normal) {
            if (entry)
                codes.push_back(entry->char_code);
        }
    }
    return codes;
}

// Takes the rows by value, so the caller's list stays untouched, and keeps the order of those that
// remain. N is deduced from the exclusion array.
template <std::size_t N>
std::vector<const CharacterData*> Without(std::vector<const CharacterData*> rows,
                                          const int (&groups)[N]) {
    std::erase_if(rows, [&groups](const CharacterData* row) {
        return std::find(std::begin(groups), std::end(groups), row->unitGroup) != std::end(groups);
    });
    return rows;
}

}  // namespace

void HeroInShipControl::Reflect(engine::TypeBuilder<HeroInShipControl>& builder) {
    builder.Child("_heroPos", &HeroInShipControl::_heroPos, "Bone001/HeroPos")
        .Child("_unitPos1", &HeroInShipControl::_unitPos1, "Bone001/ArmyPos1")
        .Child("_unitPos2", &HeroInShipControl::_unitPos2, "Bone001/ArmyPos2")
        .Field("_waveAnims", &HeroInShipControl::_waveAnims)
        .Field("_effects", &HeroInShipControl::_effects);
}

void HeroInShipControl::Awake() {
    engine::LinkChildren(*this);
}

void HeroInShipControl::OnDisable() {
    // A hidden ship drops its crew; the next show places a new one.
    ModelOff();
}

void HeroInShipControl::Initialize() {
    ModelOff();
    // The crew comes from the owned units; without a normal deck the deck is read first.
    if (!GameData::InvenData.GetInvenData(ZUG::eDeckIndex::Normal)) {
        // The answer can arrive after the ship is gone, hence the tested Ref. The success flag is
        // ignored: after a failure ModelSet works with whatever OwnedCodes finds.
        engine::Ref<HeroInShipControl> self(this);
        GameData::GetInstance()->Send(
            StageRequests::GetInventoryFromServer{.deckindex = ZUG::eDeckIndex::Normal},
            [self](const WebRequestPtr&, bool) {
                if (self)
                    self->ModelSet();
            });
        return;
    }
    ModelSet();
}

void HeroInShipControl::ModelOff() {
    for (const auto& anchor : {_heroPos, _unitPos1, _unitPos2}) {
        if (!anchor)
            continue;
        // Counting down keeps the remaining indices valid even if a destroyed child leaves the
        // list at once.
        for (int i = anchor->GetGameObject()->ChildCount() - 1; i >= 0; --i)
            engine::Object::Destroy(anchor->GetGameObject()->GetChild(i));
    }
    _heroAnim = {};
    _unit1Anim = {};
    _unit2Anim = {};
}

void HeroInShipControl::ModelSet() {
    const auto& table = GameBalance::characterData;
    if (!table)
        return;
    const std::vector<int> owned = OwnedCodes();
    const auto heroes = Without(table->GetHaveHeroCollectionList(owned), kExcludedHeroes);
    if (!heroes.empty()) {
        _heroData = heroes[engine::Random::Range(0, static_cast<int>(heroes.size()))];
        _heroAnim = Place(_heroData, _heroPos.Get(), true);
    }
    const auto units = Without(table->GetHaveNormalCollectionList(owned), kExcludedUnits);
    if (units.empty())
        return;
    const int count = static_cast<int>(units.size());
    // Two independent draws, so both places can show the same unit, and must when only one row is
    // left.
    _unit1Data = units[engine::Random::Range(0, count)];
    _unit2Data = units[engine::Random::Range(0, count)];
    _unit1Anim = Place(_unit1Data, _unitPos1.Get(), false);
    _unit2Anim = Place(_unit2Data, _unitPos2.Get(), false);
}

engine::Ref<engine::Animator> HeroInShipControl::Place(const CharacterData* data,
                                                       engine::Transform* anchor, bool hero) {
    if (!data || !anchor)
        return {};
    engine::GameObject* model = ResourceManager::GetInstance()->Instantiate(data->model);
    if (!model)
        return {};
    model->SetParent(anchor->GetGameObject(), false);
    model->GetTransform()->SetLocalPosition({0, 0, 0});
    model->GetTransform()->SetLocalScale({1, 1, 1});
    if (auto* collider = model->GetComponent<engine::SphereCollider>())
        collider->SetEnabled(false);
    // Has to follow the reset to the origin above, which would otherwise wipe out this offset.
    if (hero && data->unitGroup == kStandsBackGroup)
        model->GetTransform()->SetLocalPosition({0, 0, -0.36f});
    return engine::Ref<engine::Animator>(model->GetComponent<engine::Animator>());
}

// The whole part of normalizedTime counts finished passes of the current clip. `victory` tells
// which limit applies: 5.0 while idling, 1.0 during the victory clip.
void HeroInShipControl::Loop(engine::Animator* anim, bool& victory) {
    if (!anim)
        return;
    const float t = anim->GetCurrentAnimatorStateInfo(0).normalizedTime;
    if (!victory && t >= 5.0f) {
        anim->Play("Victory");
        victory = true;
    } else if (victory && t >= 1.0f) {
        anim->Play("Idle");
        victory = false;
    }
}

void HeroInShipControl::Update() {
    Loop(_heroAnim.Get(), _heroVictory);
    Loop(_unit1Anim.Get(), _unit1Victory);
    Loop(_unit2Anim.Get(), _unit2Victory);
}

void HeroInShipControl::SetSpeed(float speed) {
    for (const auto& anim : {_heroAnim, _unit1Anim, _unit2Anim}) {
        if (anim)
            anim->speed = speed;
    }
    for (const auto& anim : _waveAnims) {
        if (anim)
            anim->speed = speed;
    }
}

void HeroInShipControl::PauseAnims() {
    // At speed 0 normalizedTime stands still, so Update keeps running but Loop comes no nearer to
    // its next switch.
    SetSpeed(0.0f);
    for (const auto& effect : _effects) {
        if (effect)
            effect->SetActive(false);
    }
}

void HeroInShipControl::ResumeAnims() {
    SetSpeed(1.0f);
    for (const auto& effect : _effects) {
        if (effect)
            effect->SetActive(true);
    }
}
