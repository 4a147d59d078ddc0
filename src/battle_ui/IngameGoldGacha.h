#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "state/RequestCallback.h"

class UnitGacha;

/// The in-battle gold summon window: one card per unit-gacha row covering the stage, the
/// selected card's level and rarity odds, its price after the pet and bonus-event discounts, and
/// the summon itself. Made once per battle scene by the HUD, then only hidden and shown.
class IngameGoldGacha : public engine::Component {
    ENGINE_COMPONENT(IngameGoldGacha)
public:
    static void Reflect(engine::TypeBuilder<IngameGoldGacha>& builder);

    static constexpr const char* kCardPath = "prefab/Ingame/UnitGachaCardUnit";
    static constexpr int kContentsCode = 350;
    static constexpr int kPet = 5007;
    static constexpr int kBonusMode = 13;

    engine::Ref<engine::GameObject> GachaCardParent;
    engine::Ref<engine::Button> OKBtn;
    engine::Ref<engine::Button> CanaleBtn;
    engine::Ref<engine::Button> PropBtn;
    /// The selected card's price after discounts.
    engine::Ref<engine::Text> GoldCount;
    /// That price as a whole number, compared with the player's gold.
    int SellPrice = 0;
    engine::Ref<engine::GameObject> EventParent;
    engine::Ref<engine::Text> EventGold;
    engine::Ref<engine::GameObject> PetParent;
    engine::Ref<engine::Text> Petgold;
    /// Level rows: child i stands for level i + 1.
    engine::Ref<engine::GameObject> LevelInfoParent;
    /// Rarity rows: normal, rare, epic, legend.
    engine::Ref<engine::GameObject> RarityInfoParent;
    /// A summon is under way, from the request until its reveal is closed.
    bool GachaResultCallBackCheck = false;
    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> PacentageInfoTitle;
    engine::Ref<engine::Text> StroyText;
    engine::Ref<engine::Text> TopBarLvText;
    engine::Ref<engine::Text> TopBarRateText_Left;
    engine::Ref<engine::Text> TopBarRateText_Right;
    engine::Ref<engine::Text> TopBarRarityText;
    engine::Ref<engine::Text> NormalRairtyText;
    engine::Ref<engine::Text> RareRairtyText;
    engine::Ref<engine::Text> EpicRairtyText;
    engine::Ref<engine::Text> LegendRairtyText;
    engine::Ref<engine::Text> NormalRairtyRateText;
    engine::Ref<engine::Text> RareRairtyRateText;
    engine::Ref<engine::Text> EpiclRairtyRateText;
    engine::Ref<engine::Text> LegendRairtyRateText;
    /// `idx` of the selected row (0: none).
    int GachaCardIndex = 0;

    /// Builds the cards of the stage's rows and selects the first. Called once by the HUD.
    void SetGachaCard();
    /// Shows the selected card's odds and price.
    void SelectCard();
    /// The summon: refused while one is under way, with a full inventory ("26019") or too little
    /// gold for the selected card ("20015"); nothing without a card.
    void OnClickOpenGacha();
    /// The summon's reply: the decks saved, the board reloaded, the counters refreshed and the
    /// drawn character revealed. A failed reply, or one without a character, clears the lock,
    /// reads the money again and shows the failure notice.
    void CallbackGachaResult(const WebRequestPtr& www);
    /// Hides the window and gives the field interface and the counters back to the HUD.
    void OnClickBackBtn();
    /// The odds page in the in-app web view.
    void ClickProbBtn();
    /// Does nothing.
    void CheckGoldEvent() {}

    /// The price of `row`'s card less the pet discount; `showPet` also fills the pet group.
    float PriceLessPet(const UnitGacha& row, bool showPet);

protected:
    void Awake() override;
};
