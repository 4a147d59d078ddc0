#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

class CharacterData;
class GachaTenUI;

/// The full-screen presentation of characters obtained: one character revealed on its own
/// (one of eight stagings, by rarity and by hero or army unit) or the ten-pull grid. Under the
/// reveal, after 3 seconds (4 for the grid), a close button and, when the caller gave a repeat
/// action, a one-more button that runs the caller's pull again with the price of that pull
/// shown on it. What was won is decided before: the caller passes the rows or codes. Two
/// instances run this code, the lobby hub's and the battle screen's (`_isIngame`), which leaves
/// the lobby's bottom bar alone.
class GachaUI : public engine::Component {
    ENGINE_COMPONENT(GachaUI)
public:
    static void Reflect(engine::TypeBuilder<GachaUI>& builder);

    /// The single-reveal stagings, hero rarity 1 to 4 and then army unit rarity 1 to 4: the
    /// close and one-more presses look at them in this order.
    engine::Ref<engine::GameObject> _heroCommonObj;     ///< "HeroCommon"
    engine::Ref<engine::GameObject> _heroRareObj;       ///< "HeroRare"
    engine::Ref<engine::GameObject> _heroEpicObj;       ///< "HeroEpic"
    engine::Ref<engine::GameObject> _heroLegendaryObj;  ///< "HeroLegendary"
    engine::Ref<engine::GameObject> _unitCommonObj;     ///< "UnitCommon"
    engine::Ref<engine::GameObject> _unitRareObj;       ///< "UnitRare"
    engine::Ref<engine::GameObject> _unitEpicObj;       ///< "UnitEpic"
    engine::Ref<engine::GameObject> _unitLegendaryObj;  ///< "UnitLegendary"
    engine::Ref<GachaTenUI> _gachaTenUI;                ///< "GachaTenUI"
    engine::Ref<engine::Button> _closeBtn;              ///< "CheckBtn"
    engine::Ref<engine::Button> _oneMoreBtn;            ///< "OneMoreBtn"
    engine::Ref<engine::Text> _oneMoreBtnPrice;         ///< "OneMoreBtn/Price"
    engine::Ref<engine::Image> _oneMoreBtnIcon;         ///< "OneMoreBtn/Icon"
    /// The full-screen picture the stagings are drawn into; sized to the screen at each showing.
    engine::Ref<engine::RawImage> _rawImage;  ///< "RawImage"

    /// The number last shown on the one-more button: a jewel price, or the ticket count 1 or 10.
    std::int32_t _price = 0;
    /// The one-more action (repeats the pull); may be empty.
    std::function<void()> _act;
    /// The close action; may be empty.
    std::function<void()> _cancleAct;
    /// Set in the battle's template.
    bool _isIngame = false;

    /// The currency `_price` is counted in.
    enum class PriceCurrency { Jewel, RoyalTicket, EventTicket };
    PriceCurrency _priceCurrency = PriceCurrency::Jewel;

    /// The single reveal of `d`: shows its staging and fills its card (none for a rarity outside
    /// 1 to 4), then the buttons after 3 seconds.
    void OpenGachaObj(const CharacterData* d, std::function<void()> act,
                      std::function<void()> cancleAct);
    /// The ten-pull grid of `codes`, with no close action; the buttons after 4 seconds.
    void OpenGachaTenObj(const std::vector<int>& codes, std::function<void()> act);
    /// The one-more button's icon and number: the ticket price when the tickets held cover
    /// another pull, else the jewel price `price`.
    void SetPrice(int price, bool isTicket, bool isEventTicket, bool isTen);
    /// The close button: hides the shown reveal, runs the close action, hides the screen.
    void ClickBtn();
    /// The one-more button: hides the shown reveal and runs the repeat action.
    void ClickOneMoreBtn();
    /// Hides both buttons for `time` seconds of game time, then shows them.
    engine::Routine OnBtn(float time);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Hides the first shown reveal object in the scan order, else the grid.
    void HideShownReveal();
    /// The balance of the currency the one-more price is counted in.
    std::int64_t PriceBalance() const;
    void StartButtonTimer(float time);

    bool barHidden_ = false;
};
