/*
 * Shows one choice of the gold gacha window and reports a press on it to that window.
 * SetGachaCardData stores the data and the window and wires the button, so it has to run before a
 * press can do anything. Start records the button's resting place, and Update slides the button
 * between that and a raised place according to IsSelectCard, which the press does not set
 * directly.
 */
#include "battle_ui/IngameUnitGachaCard.h"

#include <algorithm>

#include "battle_ui/IngameGoldGacha.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "platform/Format.h"
#include "tables/GameBalance.h"
#include "tables/ItemDatas.h"

ENGINE_REGISTER_COMPONENT(IngameUnitGachaCard);

void IngameUnitGachaCard::Reflect(engine::TypeBuilder<IngameUnitGachaCard>& b) {
    b.Field("GachacardBtn", &IngameUnitGachaCard::GachacardBtn)
        .Field("UnitBGImage", &IngameUnitGachaCard::UnitBGImage)
        .Field("MinLvStarParent", &IngameUnitGachaCard::MinLvStarParent)
        .Field("MaxLvStarParent", &IngameUnitGachaCard::MaxLvStarParent);
}

void IngameUnitGachaCard::SetGachaCardData(const UnitGacha& _Gachadata,
                                           IngameGoldGacha* _GachaUIParent) {
    Gachadata = _Gachadata;
    GachaUIParent = _GachaUIParent;
    minLv = Gachadata.minLevel;
    MaxLv = Gachadata.maxLevel;
    // Stars are only switched on: with minLv 2 and five children, children 0 and 1 become active
    // and the rest keep their state. A level above the child count simply lights them all.
    for (auto [parent, count] :
         {std::pair{MinLvStarParent.Get(), minLv}, std::pair{MaxLvStarParent.Get(), MaxLv}}) {
        if (parent == nullptr)
            continue;
        for (int i = 0; i < parent->ChildCount(); ++i)
            if (i < count)
                parent->GetChild(i)->SetActive(true);
    }
    if (engine::Image* bg = UnitBGImage.Get()) {
        // Stories 1 to 3 have a background; other values clear the sprite, and 0 also hides the
        // image object.
        const char* path = Gachadata.unitStory == 1   ? "Sprites/IngameUI/Renewal/Ingame_Viking"
                           : Gachadata.unitStory == 2 ? "Sprites/IngameUI/Renewal/Ingame_Middle"
                           : Gachadata.unitStory == 3 ? "Sprites/IngameUI/Renewal/Ingame_Tribe"
                                                      : nullptr;
        bg->sprite = path ? engine::Resources::Load<engine::Sprite>(path) : nullptr;
        if (Gachadata.unitStory == 0)
            bg->GetGameObject()->SetActive(false);
    }
    if (engine::Button* button = GachacardBtn.Get())
        button->onClick.AddListener([this] { OnClickGachaCard(); });
}

void IngameUnitGachaCard::OnClickGachaCard() {
    IngameGoldGacha* window = GachaUIParent.Get();
    if (window == nullptr)
        return;
    // The index and the price are written before SelectCard, so the window already holds this
    // card's values when it runs. A missing table or item shows a price of 0.
    window->GachaCardIndex = Gachadata.idx;
    const ItemData* item =
        GameBalance::itemData ? GameBalance::itemData->GetItem(Gachadata.idx) : nullptr;
    if (engine::Text* price = window->GoldCount.Get())
        price->text = platform::Format("{0:#,##0}", item ? item->sellPrice : 0);
    window->SelectCard();
}

void IngameUnitGachaCard::Start() {
    engine::Button* button = GachacardBtn.Get();
    BtnRT = button ? dynamic_cast<engine::RectTransform*>(button->GetTransform()) : nullptr;
    if (BtnRT != nullptr) {
        // The resting place is read once, before Update first moves the button; both targets
        // derive from it.
        OriginPos = BtnRT->AnchoredPosition();
        SelectPos = OriginPos + glm::vec2(0.0f, kRise);
    }
}

void IngameUnitGachaCard::Update() {
    if (BtnRT == nullptr)
        return;
    const glm::vec2 target = IsSelectCard ? SelectPos : OriginPos;
    // Each frame covers a share of the remaining distance, so the slide slows towards its end: at
    // 60 frames a second the share is about 0.1. The clamp keeps a frame longer than a sixth of a
    // second from overshooting the target.
    const float t = std::clamp(engine::Time::DeltaTime() * 6.0f, 0.0f, 1.0f);
    const glm::vec2 p = BtnRT->AnchoredPosition();
    BtnRT->SetAnchoredPosition(p + (target - p) * t);
}
