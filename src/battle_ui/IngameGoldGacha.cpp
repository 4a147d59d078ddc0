/*
 * Runs the summon window in two stages: choosing a card and paying for it. SetGachaCard creates
 * the cards for the current stage and picks the first; SelectCard then uses GachaCardIndex to fill
 * the odds, the discounts and SellPrice, which OnClickOpenGacha compares with the player's coins
 * before sending the request. The reply comes back to CallbackGachaResult, which refreshes the
 * battle HUD and starts the reveal. GachaResultCallBackCheck spans that whole trip and blocks a
 * second summon. The HUD is looked up anew for each use and may be null.
 */
#include "battle_ui/IngameGoldGacha.h"

#include <cmath>
#include <exception>
#include <utility>

#include "battle/BattleManager.h"
#include "battle/PickingManager.h"
#include "battle_ui/IngameUnitGachaCard.h"
#include "battle_ui/StageUIController.h"
#include "battle_ui/WidgetRefs.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "platform/BuildSettings.h"
#include "platform/Format.h"
#include "platform/JsonRecord.h"
#include "platform/WebRequest.h"
#include "services/ResourceManager.h"
#include "services/SoundManager.h"
#include "state/BonusEventData.h"
#include "state/GachaData.h"
#include "state/GameData.h"
#include "state/InventoryDataList.h"
#include "state/LocalManager.h"
#include "state/ShopRequests.h"
#include "state/StageRequests.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"
#include "tables/ItemDatas.h"
#include "tables/PetData.h"
#include "tables/UnitGachaData.h"

namespace {

using widgetrefs::SetActive;
using widgetrefs::SetText;

// The odds are stored as fractions: 0.25 is shown as 25 with a percent sign.
std::string Percent(float fraction) {
    return platform::FloatToText(fraction * 100.0f) + "%";
}

StageUIController* Hud() {
    return StageUIController::Of(BattleManager::GetInstance()->UIController);
}

}  // namespace

ENGINE_REGISTER_COMPONENT(IngameGoldGacha);

void IngameGoldGacha::Reflect(engine::TypeBuilder<IngameGoldGacha>& b) {
    b.Field("GachaCardParent", &IngameGoldGacha::GachaCardParent)
        .Field("OKBtn", &IngameGoldGacha::OKBtn)
        .Field("CanaleBtn", &IngameGoldGacha::CanaleBtn)
        .Field("PropBtn", &IngameGoldGacha::PropBtn)
        .Field("GoldCount", &IngameGoldGacha::GoldCount)
        .Field("EventParent", &IngameGoldGacha::EventParent)
        .Field("EventGold", &IngameGoldGacha::EventGold)
        .Field("PetParent", &IngameGoldGacha::PetParent)
        .Field("Petgold", &IngameGoldGacha::Petgold)
        .Field("LevelInfoParent", &IngameGoldGacha::LevelInfoParent)
        .Field("RarityInfoParent", &IngameGoldGacha::RarityInfoParent)
        .Field("TitleText", &IngameGoldGacha::TitleText)
        .Field("PacentageInfoTitle", &IngameGoldGacha::PacentageInfoTitle)
        .Field("StroyText", &IngameGoldGacha::StroyText)
        .Field("TopBarLvText", &IngameGoldGacha::TopBarLvText)
        .Field("TopBarRateText_Left", &IngameGoldGacha::TopBarRateText_Left)
        .Field("TopBarRateText_Right", &IngameGoldGacha::TopBarRateText_Right)
        .Field("TopBarRarityText", &IngameGoldGacha::TopBarRarityText)
        .Field("NormalRairtyText", &IngameGoldGacha::NormalRairtyText)
        .Field("RareRairtyText", &IngameGoldGacha::RareRairtyText)
        .Field("EpicRairtyText", &IngameGoldGacha::EpicRairtyText)
        .Field("LegendRairtyText", &IngameGoldGacha::LegendRairtyText)
        .Field("NormalRairtyRateText", &IngameGoldGacha::NormalRairtyRateText)
        .Field("RareRairtyRateText", &IngameGoldGacha::RareRairtyRateText)
        .Field("EpiclRairtyRateText", &IngameGoldGacha::EpiclRairtyRateText)
        .Field("LegendRairtyRateText", &IngameGoldGacha::LegendRairtyRateText);
}

void IngameGoldGacha::Awake() {
    if (engine::Button* ok = OKBtn.Get())
        ok->onClick.AddListener([this] { OnClickOpenGacha(); });
    if (engine::Button* close = CanaleBtn.Get())
        close->onClick.AddListener([this] { OnClickBackBtn(); });
    if (engine::Button* prob = PropBtn.Get())
        prob->onClick.AddListener([this] { ClickProbBtn(); });
    // These labels do not depend on the card, so they are written once here; SelectCard fills the
    // texts that do.
    SetText(TitleText, LocalManager::GetStr("20518"));
    SetText(PacentageInfoTitle, LocalManager::GetStr("20518"));
    SetText(TopBarLvText, LocalManager::GetStr("20639"));
    SetText(TopBarRateText_Left, LocalManager::GetStr("20640"));
    SetText(TopBarRateText_Right, LocalManager::GetStr("20640"));
    SetText(TopBarRarityText, LocalManager::GetStr("20641"));
    SetText(NormalRairtyText, LocalManager::GetStr("20060"));
    SetText(RareRairtyText, LocalManager::GetStr("20061"));
    SetText(EpicRairtyText, LocalManager::GetStr("20062"));
    SetText(LegendRairtyText, LocalManager::GetStr("20063"));
}

// The base price is the sell price of the item that shares the row's idx, or 0 when there is no
// such item. Without showPet the method only calculates, which lets SetGachaCard call it for every
// card without touching the pet group.
float IngameGoldGacha::PriceLessPet(const UnitGacha& row, bool showPet) {
    const ItemData* item =
        GameBalance::itemData ? GameBalance::itemData->GetItem(row.idx) : nullptr;
    const float price = item ? static_cast<float>(item->sellPrice) : 0.0f;
    GameData* data = GameData::GetInstance();
    // The discount needs the player to own the pet. The pet group is left as it is here, so the
    // caller has to hide it beforehand.
    if (!data->_userPetData || data->_userPetData->GetUserPet(kPet) == nullptr)
        return price;
    const Pet* pet = GameBalance::petData ? GameBalance::petData->GetPetData(kPet) : nullptr;
    // The pet's amount is a percentage: an amount of 15 on a price of 2000 takes off 300, leaving
    // 1700.
    const float discount = pet ? static_cast<float>(pet->amount) * 0.01f * price : 0.0f;
    if (showPet) {
        SetActive(PetParent, true);
        SetText(Petgold, "-" + platform::Format("{0:#,##0}", discount));
    }
    return price - discount;
}

void IngameGoldGacha::SetGachaCard() {
    const int stage = BattleManager::GetInstance()->CurrentStageID;
    if (!GameBalance::unithachadata)
        return;
    const auto& rows = GameBalance::unithachadata->GetUnitGachaList();
    const std::size_t n = rows.size();
    engine::GameObject* parent = GachaCardParent.Get();
    for (const auto& [idx, row] : rows) {
        // Both ends of the stage range are included, so a row from 5 to 10 still applies on stage
        // 10.
        if (row == nullptr || row->stageStart > stage || stage > row->stageEnd)
            continue;
        engine::GameObject* made = ResourceManager::GetInstance()->Instantiate(kCardPath);
        IngameUnitGachaCard* card = made ? made->GetComponent<IngameUnitGachaCard>() : nullptr;
        if (card == nullptr)
            continue;
        if (parent != nullptr)
            made->SetParent(parent, false);
        // More than three rows in the table shrink each card to 0.7, whichever of the rows apply
        // to the stage.
        if (n > 3)
            made->GetTransform()->SetLocalScale(glm::vec3(0.7f, 0.7f, 0.7f));
        card->SetGachaCardData(*row, this);
        // Each card made overwrites the label and SellPrice; SelectCard replaces them below with
        // the figures of the chosen card, bonus event included.
        const float price = PriceLessPet(*row, false);
        SetText(GoldCount, platform::Format("{0:#,##0}", price));
        SellPrice = static_cast<int>(price);
    }
    // The index stays 0 when no card was made, and OnClickOpenGacha takes 0 as nothing to summon.
    if (parent != nullptr && parent->ChildCount() > 0)
        if (auto* first = parent->GetChild(0)->GetComponent<IngameUnitGachaCard>())
            GachaCardIndex = first->Gachadata.idx;
    SelectCard();
}

// Takes its choice from GachaCardIndex, which must be set before the call. It walks all cards so
// that the earlier choice loses its mark, and an index that matches no card leaves the odds and
// price as they were.
void IngameGoldGacha::SelectCard() {
    engine::GameObject* parent = GachaCardParent.Get();
    for (int c = 0; parent != nullptr && c < parent->ChildCount(); ++c) {
        auto* card = parent->GetChild(c)->GetComponent<IngameUnitGachaCard>();
        if (card == nullptr)
            continue;
        if (card->Gachadata.idx != GachaCardIndex) {
            card->IsSelectCard = false;
            continue;
        }
        card->IsSelectCard = true;
        const UnitGacha& row = card->Gachadata;
        static const char* const kStories[] = {"20642", "20643", "20644", "20645"};
        // A story number outside 0 to 3 keeps the previous text and stays out of the table of
        // keys.
        if (row.unitStory >= 0 && row.unitStory <= 3)
            SetText(StroyText, LocalManager::GetStr(kStories[row.unitStory]));
        if (engine::GameObject* levels = LevelInfoParent.Get()) {
            int shown = 0;
            for (int i = 0; i < levels->ChildCount(); ++i) {
                engine::GameObject* level = levels->GetChild(i);
                // Child 0 stands for level 1. For levels 2 to 3, children 1 and 2 are shown; the
                // first shown takes Level_percent1 and the second Level_percent2.
                const bool on = row.minLevel <= i + 1 && i + 1 <= row.maxLevel;
                level->SetActive(on);
                if (!on)
                    continue;
                ++shown;
                const float pct = shown == 1 ? row.Level_percent1 : row.Level_percent2;
                // Only two level odds exist, so a third visible row keeps its own text, as does a
                // row with a zero chance.
                if (shown <= 2 && pct * 100.0f > 0.0f)
                    if (engine::Text* text = level->GetComponentInChildren<engine::Text>(true))
                        text->text = Percent(pct);
            }
        }
        // The two arrays and the children of RarityInfoParent share one order, so index k means
        // the same rarity in all three.
        const float rarity[] = {row.Rarity_percent1, row.Rarity_percent2, row.Rarity_percent3,
                                row.Rarity_percent4};
        const engine::Ref<engine::Text>* rates[] = {&NormalRairtyRateText, &RareRairtyRateText,
                                                    &EpiclRairtyRateText, &LegendRairtyRateText};
        if (engine::GameObject* rows = RarityInfoParent.Get()) {
            for (int k = 0; k < 4 && k < rows->ChildCount(); ++k) {
                const bool on = rarity[k] * 100.0f > 0.0f;
                rows->GetChild(k)->SetActive(on);
                if (on)
                    SetText(*rates[k], Percent(rarity[k]));
            }
        }
        // Both groups are hidden first because the code below only ever switches them on;
        // otherwise a discount of the previous card could remain on show.
        SetActive(EventParent, false);
        SetActive(PetParent, false);
        const ItemData* item =
            GameBalance::itemData ? GameBalance::itemData->GetItem(row.idx) : nullptr;
        const float price = item ? static_cast<float>(item->sellPrice) : 0.0f;
        // Subtracting the reduced price gives back the discount itself, and passing true fills the
        // pet group on the way.
        const float pet = price - PriceLessPet(row, true);
        float event = 0.0f;
        const auto& bonus = GameData::GetInstance()->CurrentBonusEventData();
        if (const BonusEvent* b = bonus ? bonus->GetEventBonusData(kBonusMode) : nullptr) {
            SetActive(EventParent, true);
            // Type 1 gives the event price itself, so a price of 1000 with value 800 yields a
            // reduction of 200; type 2 is a percentage, so value 20 on 1000 also gives 200.
            // Another type reduces nothing.
            if (b->bonus_type == 1)
                event = price - static_cast<float>(b->bonus_value);
            else if (b->bonus_type == 2)
                event = static_cast<float>(b->bonus_value) * 0.01f * price;
        }
        SetText(EventGold, "-" + platform::Format("{0:#,##0}", event));
        // Both reductions are taken from the full price, not one after the other: 1000 less 100
        // for the pet and 200 for the event is 700. The cast for SellPrice drops any fraction.
        const float final = price - pet - event;
        SellPrice = static_cast<int>(final);
        SetText(GoldCount, platform::Format("{0:#,##0}", final));
    }
    SoundManager::GetInstance()->PlayUISound("INGAME_choicegacha");
}

void IngameGoldGacha::OnClickOpenGacha() {
    if (GachaResultCallBackCheck)
        return;
    // Without a card for the stage there is nothing to summon.
    if (GachaCardIndex == 0)
        return;
    StageUIController* hud = Hud();
    const auto deck = static_cast<ZUG::eDeckIndex>(PickingManager::GetInstance()->CurrentDeckIndex);
    // Room is checked before money, so with both lacking the player hears about the full
    // inventory.
    if (!GameData::InvenData.IsPossibleAddCharacter(1, deck)) {
        if (hud)
            hud->OpenInvenMaxPopup();
        return;
    }
    GameData* data = GameData::GetInstance();
    // Coins equal to the price are enough.
    if (data->Coin() < SellPrice) {
        if (hud)
            hud->OpenGachaNotEnough();
        return;
    }
    // The reply may arrive after the window is gone, so the callback holds a Ref and does nothing
    // once it is empty.
    data->Send(ShopRequests::UpdateGachaToServer{.itemCode = GachaCardIndex,
                                                 .isUseCurrency = 1,
                                                 .count = 1,
                                                 .contentsCode = kContentsCode},
               [self = engine::Ref<IngameGoldGacha>(this)](const WebRequestPtr& www) {
                   if (IngameGoldGacha* window = self.Get())
                       window->CallbackGachaResult(www);
               });
    GachaResultCallBackCheck = true;
}

void IngameGoldGacha::CallbackGachaResult(const WebRequestPtr& www) {
    StageUIController* hud = Hud();
    GameData* data = GameData::GetInstance();
    std::optional<GachaData> reply;
    if (www && www->Result() == platform::WebRequestResult::Success) {
        try {
            reply = platform::JsonToRecord<GachaData>(www->Text());
        } catch (const std::exception&) {
            // A reply that cannot be parsed is handled like a failed request.
            reply.reset();
        }
    }
    if (reply) {
        const int deck = PickingManager::GetInstance()->CurrentDeckIndex;
        data->UpdateAllDeck(
            [](const WebRequestPtr& request) {
                if (StageUIController* screen = Hud())
                    screen->OpenGachaUpdateDeck(request);
            },
            GameData::InvenData, deck);
        data->Send(
            StageRequests::GetInventoryFromServer{.deckindex = static_cast<ZUG::eDeckIndex>(deck)},
            [](const WebRequestPtr& request, bool ok) {
                if (StageUIController* screen = Hud())
                    screen->GetInvenUpdate(request, ok);
            });
        if (hud)
            hud->UpdateGoodsCount();
        // The request asks for one character, so only the first code is revealed.
        if (!reply->itemCode.empty()) {
            const CharacterData* character =
                GameBalance::characterData
                    ? GameBalance::characterData->GetCharacter(reply->itemCode.front())
                    : nullptr;
            // The lock is released by the reveal's callback rather than here, so no new summon can
            // start while the character is being shown.
            if (hud)
                hud->IngameOpenGachaUI(character, [self = engine::Ref<IngameGoldGacha>(this)] {
                    if (IngameGoldGacha* window = self.Get())
                        window->GachaResultCallBackCheck = false;
                });
            return;
        }
    }
    // A failed summon must not lock the window for the rest of the battle: the lock clears, the
    // money is read again (the server may have taken the gold) and the player is told.
    GachaResultCallBackCheck = false;
    data->GetMoneyInfoFromServer([](const WebRequestPtr&, bool ok) {
        if (StageUIController* screen = Hud(); screen && ok)
            screen->UpdateGoodsCount();
    });
    if (hud)
        hud->ShowOnlyCheckPopup(StageUIController::kRequestFailedNotice);
}

void IngameGoldGacha::OnClickBackBtn() {
    // The window goes first, so it closes even without a HUD.
    GetGameObject()->SetActive(false);
    StageUIController* hud = Hud();
    if (hud == nullptr)
        return;
    SetActive(hud->FieldUnitUICanvas, true);
    if (engine::GameObject* counters = hud->PriceCountUI.Get())
        counters->SetParent(hud->IngameTopUI.Get(), false);
}

void IngameGoldGacha::ClickProbBtn() {
    if (StageUIController* hud = Hud())
        hud->OpenWebView(platform::BuildSettings::Current().GetString("gachaProbabilityPage", ""));
}
