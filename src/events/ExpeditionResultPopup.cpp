/*
 * Fills a popup with the outcome of one expedition: title, reward cells and a banner sized to its
 * sprite. Awake links the children and hides the cells; SetUI then clears, hands items to cells in
 * order and lets SetRewardPosition centre them. rewardCount ties these steps together: it is the
 * next free cell while filling and the number of cells to place afterwards. Closing only
 * deactivates the object, and OnDisable clears the cells for the next result.
 */
#include "events/ExpeditionResultPopup.h"

#include <string>

#include "common_ui/GeneralRewardItem.h"
#include "engine/core/Reflection.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "platform/Format.h"
#include "services/SoundManager.h"
#include "state/ExpeditionCompleteRewardData.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/UserSetting.h"
#include "tables/GameBalance.h"
#include "tables/ItemDatas.h"

ENGINE_REGISTER_COMPONENT(ExpeditionResultPopup);

void ExpeditionResultPopup::Reflect(engine::TypeBuilder<ExpeditionResultPopup>& builder) {
    builder.Child("_titleText", &ExpeditionResultPopup::_titleText, "Title/Text")
        .Child("_successImage", &ExpeditionResultPopup::_successImage, "SuccessImage")
        .Child("_checkBtn", &ExpeditionResultPopup::_checkBtn, "CheckBtn")
        .Child("_reward1", &ExpeditionResultPopup::_reward1, "Rewards/Reward_1")
        .Child("_reward2", &ExpeditionResultPopup::_reward2, "Rewards/Reward_2")
        .Child("_reward3", &ExpeditionResultPopup::_reward3, "Rewards/Reward_3")
        .Child("_reward4", &ExpeditionResultPopup::_reward4, "Rewards/Reward_4");
}

void ExpeditionResultPopup::Awake() {
    // Linking comes first, since Clear reaches the cells through the linked references.
    engine::LinkChildren(*this);
    Clear();
}

void ExpeditionResultPopup::OnEnable() {
    if (_checkBtn)
        BindWhileEnabled(_checkBtn->onClick, [this] { OnCheckBtn(); });
}

void ExpeditionResultPopup::OnDisable() {
    Clear();
}

std::array<GeneralRewardItem*, 4> ExpeditionResultPopup::Rewards() const {
    return {_reward1.Get(), _reward2.Get(), _reward3.Get(), _reward4.Get()};
}

void ExpeditionResultPopup::Clear() {
    rewardCount = 0;
    for (GeneralRewardItem* cell : Rewards()) {
        if (cell)
            cell->GetGameObject()->SetActive(false);
    }
}

// The grades meet at 900 and 990: 899 is good, 900 and 989 are great, 990 and above is jackpot.
// Negative numbers fall to good.
const char* ExpeditionResultPopup::BannerPath(int resultNum, bool korean) {
    if (resultNum < 900)
        return korean ? "Sprites/AdventureUI/Expedition_Result_Good"
                      : "Sprites/AdventureUI/Expedition_Result_GoodEnglish";
    if (resultNum < 990)
        return korean ? "Sprites/AdventureUI/Expedition_Result_Great"
                      : "Sprites/AdventureUI/Expedition_Result_GreatEnglish";
    return korean ? "Sprites/AdventureUI/Expedition_Result_Jackpot"
                  : "Sprites/AdventureUI/Expedition_Result_JackpotEnglish";
}

void ExpeditionResultPopup::SetUI(int resultNum, int titleString,
                                  const ExpeditionCompleteRewardData& data) {
    // A second call without closing in between must also start from cell 0 with the cells hidden.
    Clear();
    if (_titleText)
        _titleText->text = LocalManager::GetStr(std::to_string(titleString));
    const ItemDatas* items = GameBalance::itemData.get();
    const auto cells = Rewards();
    // Four cells: the first four rewards with an item row; a code the item table lacks has
    // nothing to show and takes no cell.
    for (const ExpeditionCompleteReward& reward : data.rewards) {
        if (rewardCount >= static_cast<int>(cells.size()))
            break;
        const ItemData* item = items ? items->GetItem(reward.rewardItemCode) : nullptr;
        GeneralRewardItem* cell = cells[static_cast<std::size_t>(rewardCount)];
        if (!item || !cell)
            continue;
        // Counted only once both item and cell exist, so the used cells stay contiguous: with
        // codes known, unknown, known the third reward lands in cell 1 and the count ends at 2.
        ++rewardCount;
        cell->GetGameObject()->SetActive(true);
        cell->SetItem(*item, platform::Format("{0:#,0}", reward.rewardItemCount));
    }
    SetRewardPosition();

    // Without settings or a stored language the optional is empty, compares unequal to "kr" and so
    // selects the English banner.
    const auto& settings = GameData::mySettingData;
    const std::optional<std::string> language =
        settings ? settings->GetLanguageStr() : std::nullopt;
    if (!_successImage)
        return;
    _successImage->sprite =
        engine::Resources::Load<engine::Sprite>(BannerPath(resultNum, language == "kr"));
    // The banners may differ in size, so the rect takes the loaded sprite's own; if the load gave
    // nothing, the old size stays.
    if (const auto& sprite = _successImage->sprite) {
        auto* rect = _successImage->GetRectTransform();
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                        static_cast<float>(sprite->Width()));
        rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                        static_cast<float>(sprite->Height()));
    }
}

void ExpeditionResultPopup::SetRewardPosition() {
    static constexpr float kOne[] = {0};
    static constexpr float kTwo[] = {-40, 40};
    static constexpr float kThree[] = {-80, 0, 80};
    static constexpr float kFour[] = {-120, -40, 40, 120};
    static constexpr const float* kPlaces[] = {nullptr, kOne, kTwo, kThree, kFour};
    // Needs rewardCount within 0 to 4, which SetUI ensures by stopping at the number of cells.
    // Places are 80 apart and centred on 0, so two rewards sit at -40 and 40. A count of 0 selects
    // the null row and nothing moves.
    const float* places = kPlaces[rewardCount];
    if (!places)
        return;
    const auto cells = Rewards();
    for (int i = 0; i < rewardCount; ++i) {
        GeneralRewardItem* cell = cells[static_cast<std::size_t>(i)];
        if (auto* rect =
                cell ? dynamic_cast<engine::RectTransform*>(cell->GetTransform()) : nullptr)
            rect->SetAnchoredPosition({places[i], 0});
    }
}

void ExpeditionResultPopup::OnCheckBtn() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    GetGameObject()->SetActive(false);
}
