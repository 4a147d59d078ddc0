/*
 * Drives a chest popup in one of two modes that SetUI selects: a held chest, remembered by its
 * code, or the idle chest, for which code_ is 0. A coroutine redraws clock, buttons and box image
 * once a second from the current game data. The open and buy buttons both lead to
 * RewardChestOpenOnReceive, whose reply goes to CallbackGacha, while a watched video comes back
 * through ChestVideo to WatchADCompleted. Replies look the hub up again, because the scene may
 * have changed while the request was under way.
 */
#include "lobby/BoxRewardUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "lobby/ChestVideo.h"
#include "lobby/RewardBox.h"
#include "lobby/UIManager.h"
#include "platform/Format.h"
#include "platform/WebRequest.h"
#include "services/SoundManager.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/RewardChest.h"
#include "state/ShopRequests.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"

ENGINE_REGISTER_COMPONENT(BoxRewardUI);

void BoxRewardUI::Reflect(engine::TypeBuilder<BoxRewardUI>& builder) {
    builder.Base<LobbyWindow>()
        .Child("_boxImage", &BoxRewardUI::_boxImage, "BoxImage")
        .Child("_timeText", &BoxRewardUI::_timeText, "TextBg/Text")
        .Child("_buyCountText", &BoxRewardUI::_buyCountText, "BuyBtn/CountText")
        .Child("_titleText", &BoxRewardUI::_titleText, "Title/Text")
        .Child("_openBtn", &BoxRewardUI::_openBtn, "OpenBtn")
        .Child("_commercialBtn", &BoxRewardUI::_commercialBtn, "CommercialBtn")
        .Child("_buyBtn", &BoxRewardUI::_buyBtn, "BuyBtn")
        .Child("_clostBtn", &BoxRewardUI::_clostBtn, "ExitBtn")
        .Field("_idleBoxCloseSpr", &BoxRewardUI::_idleBoxCloseSpr)
        .Field("_idleBoxOpenSpr", &BoxRewardUI::_idleBoxOpenSpr)
        .Field("_normalBoxCloseSpr", &BoxRewardUI::_normalBoxCloseSpr)
        .Field("_normalBoxOpenSpr", &BoxRewardUI::_normalBoxOpenSpr)
        .Field("_heroBoxCloseSpr", &BoxRewardUI::_heroBoxCloseSpr)
        .Field("_heroBoxOpenSpr", &BoxRewardUI::_heroBoxOpenSpr);
}

void BoxRewardUI::Awake() {
    engine::LinkChildren(*this);
}

void BoxRewardUI::OnEnable() {
    LobbyWindow::OnEnable();
    const std::pair<engine::Button*, void (BoxRewardUI::*)()> buttons[] = {
        {_openBtn.Get(), &BoxRewardUI::ClickOpenBtn},
        {_buyBtn.Get(), &BoxRewardUI::ClickBuyBtn},
        {_commercialBtn.Get(), &BoxRewardUI::ClickCommercialBtn},
        {_clostBtn.Get(), &BoxRewardUI::ClickCloseBtn},
    };
    // The handler is copied into h because the binding refers to the local array, which is gone by
    // the time a click arrives.
    for (const auto& [button, handler] : buttons) {
        if (button)
            BindWhileEnabled(button->onClick, [this, h = handler] { (this->*h)(); });
    }
    // The handlers keep a plain reference to this popup, so OnDisable has to drop them again.
    ChestVideo::Listen(*this);
}

void BoxRewardUI::OnDisable() {
    LobbyWindow::OnDisable();
    ChestVideo::Stop();
}

// Looks the chest up afresh on each call; use the result at once and do not keep it across a
// server reply. Code 0 or an unloaded chest list gives null, which callers must expect.
RewardChest* BoxRewardUI::Chest() const {
    const auto& chests = GameData::myRewardChest;
    return code_ != 0 && chests ? chests->GetRewardChest(code_) : nullptr;
}

void BoxRewardUI::SetUI(RewardChest* chest, std::function<void(RewardChest*)> act) {
    _act = std::move(act);
    // Stopping by name first keeps a second SetUI from leaving two loops drawing at once.
    StopCoroutine("Tick");
    if (!chest) {
        // With code 0 Chest() returns null, so a chest shown earlier cannot be opened from the
        // idle fill.
        code_ = 0;
        idle_ = true;
        if (_boxImage)
            _boxImage->sprite = _idleBoxCloseSpr;
        StartCoroutine("Tick", Tick());
        return;
    }
    idle_ = false;
    if (chest->count <= 0)
        return;
    code_ = chest->pkgCode;
    if (code_ == RewardChest::kHeroChest) {
        _coolTime = 21600;
        if (_boxImage)
            _boxImage->sprite = _heroBoxCloseSpr;
        if (_titleText)
            _titleText->text = LocalManager::GetStr("25009");
    } else if (code_ == RewardChest::kNormalChest) {
        _coolTime = 3600;
        if (_boxImage)
            _boxImage->sprite = _normalBoxCloseSpr;
        if (_titleText)
            _titleText->text = LocalManager::GetStr("25008");
    } else {
        // Another code gets no ticker, so DrawTick can take any chest that is not the hero chest
        // for the normal one.
        return;
    }
    BonusEvent();
    StartCoroutine("Tick", Tick());
}

// Runs once per SetUI. DrawTick and ClickOpenBtn share the stored pair, so the clock and the open
// check agree; a bonus that starts while the popup is up counts from the next SetUI.
void BoxRewardUI::BonusEvent() {
    // The same rows as the chest's gauge: the sum of the running chest bonuses.
    _isBonus = false;
    _bonusValue = RewardBox::ActiveBonusPercent(_isBonus);
}

// The loop has no exit of its own and reads idle_ on each pass.
engine::Routine BoxRewardUI::Tick() {
    for (;;) {
        if (idle_)
            DrawIdleTick();
        else
            DrawTick();
        co_await engine::WaitForSeconds(1.0);
    }
}

void BoxRewardUI::DrawTick() {
    const RewardChest* chest = Chest();
    if (!chest)
        return;
    const platform::TimeSpan left = chest->GetLeftCoolTime(_isBonus, _bonusValue);
    // Five seconds left still counts as waiting, while zero or an overdue, negative time does not.
    // Waiting swaps the open button for the video and buy buttons.
    const bool waiting = left.Hours() > 0 || left.Minutes() > 0 || left.Seconds() > 0;
    if (_openBtn)
        _openBtn->GetGameObject()->SetActive(!waiting);
    if (_commercialBtn)
        _commercialBtn->GetGameObject()->SetActive(waiting);
    if (_buyBtn)
        _buyBtn->GetGameObject()->SetActive(waiting);
    if (waiting) {
        if (_buyCountText)
            _buyCountText->text = platform::Format("{0:#,###}", chest->GetPaidOpenCashPrice());
    } else if (_boxImage) {
        _boxImage->sprite =
            chest->pkgCode == RewardChest::kHeroChest ? _heroBoxOpenSpr : _normalBoxOpenSpr;
    }
    if (_timeText) {
        // An overdue time has negative parts, so they are clamped to read 00:00:00. With 3725
        // seconds left the clock reads 01:02:05.
        const std::string clock =
            platform::Format("{0:D2}:{1:D2}:{2:D2}", std::max(0, left.Hours()),
                             std::max(0, left.Minutes()), std::max(0, left.Seconds()));
        _timeText->text = platform::Format(LocalManager::GetStr("20543"), clock);
    }
}

void BoxRewardUI::DrawIdleTick() {
    const int minutes = GameData::GetInstance()->GetIdleChestMinute();
    const bool full = minutes / 1440 == 1;
    if (full && _boxImage)
        _boxImage->sprite = _idleBoxOpenSpr;
    if (_openBtn)
        _openBtn->GetGameObject()->SetActive(full);
    if (_commercialBtn)
        _commercialBtn->GetGameObject()->SetActive(!full);
    if (_buyBtn)
        _buyBtn->GetGameObject()->SetActive(!full);
    // Progress runs on a scale of 1000 per 1440 minutes: 360 minutes read 250 / 1000. The cast
    // matters, since 360 / 1440 in integers would be 0.
    if (_timeText)
        _timeText->text =
            platform::Format("{0:0} / 1000", static_cast<double>(minutes) / 1440.0 * 1000.0);
}

bool BoxRewardUI::HasRoom() {
    if (GameData::InvenData.IsPossibleAddCharacter(1))
        return true;
    // The 300 is just the number printed in the notice; IsPossibleAddCharacter makes the decision,
    // so a changed limit has to be changed here as well.
    if (UIManager* hub = UIManager::FindInScene())
        hub->OpenNopticePopup(platform::Format(LocalManager::GetStr("26019"), 300),
                              LocalManager::GetStr("20001"), nullptr);
    return false;
}

void BoxRewardUI::ClickOpenBtn() {
    if (!HasRoom())
        return;
    // The time is checked again at the click, because the button's visibility is refreshed just
    // once a second. Buying skips this check.
    const RewardChest* chest = Chest();
    if (chest && chest->GetLeftCoolTime(_isBonus, _bonusValue).TotalSeconds() <= 0)
        RewardChestOpenOnReceive(false);
}

void BoxRewardUI::ClickBuyBtn() {
    if (HasRoom())
        RewardChestOpenOnReceive(true);
}

void BoxRewardUI::RewardChestOpenOnReceive(bool isBuy) {
    // Blocks a second open while the request is out. Each early return below has to switch the
    // button back on; once the request is sent, CallbackGacha does it.
    if (_openBtn)
        _openBtn->interactable = false;
    const RewardChest* chest = Chest();
    if (!chest) {
        // Nothing to open: the button reacts again.
        if (_openBtn)
            _openBtn->interactable = true;
        return;
    }
    UIManager* hub = UIManager::FindInScene();
    const int price = chest->GetPaidOpenCashPrice();
    int currency = 0;
    if (isBuy) {
        // At a price of 50, holding 49 leads to the offer to visit the shop, and holding 50 goes
        // on. Nothing is deducted here: the price travels in the request as currency, which stays
        // 0 for a free open.
        if (GameData::GetInstance()->Cash() < price) {
            engine::Ref<BoxRewardUI> self(this);
            if (hub)
                hub->OpenCheckPopup(LocalManager::GetStr("20516"), LocalManager::GetStr("20295"),
                                    LocalManager::GetStr("20001"), [self] {
                                        if (UIManager* h = UIManager::FindInScene())
                                            h->OnShopToJewel();
                                        if (self)
                                            self->GetGameObject()->SetActive(false);
                                    });
            if (_openBtn)
                _openBtn->interactable = true;
            return;
        }
        currency = std::max(0, price);
    }
    const auto time = GameData::GetInstance()->ServerTime().ToFileTime();
    if (!time) {
        if (hub)
            hub->OpenNopticePopup(LocalManager::GetStr("20036"), LocalManager::GetStr("20001"),
                                  nullptr);
        if (_openBtn)
            _openBtn->interactable = true;
        return;
    }
    // The reply may arrive after the popup is gone, so the lambda holds a Ref and tests it before
    // the call. A null request is passed on as a failure.
    engine::Ref<BoxRewardUI> self(this);
    GameData::GetInstance()->Send(
        ShopRequests::UpdateOpenGachaBox{
            .pkgCode = chest->pkgCode, .slotTimeLong = *time, .currency = currency},
        [self](const WebRequestPtr& r) {
            if (self)
                self->CallbackGacha(r, r && r->Succeeded());
        });
}

void BoxRewardUI::CallbackGacha(const WebRequestPtr& request, bool isSuccess) {
    UIManager* hub = UIManager::FindInScene();
    if (_openBtn)
        _openBtn->interactable = true;
    if (!isSuccess || !request) {
        if (hub)
            hub->OpenRequestFailedNotice();
        return;
    }
    if (hub)
        hub->PostReset();
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_gachaboxopen");
    // The number arrives in brackets: "[1203]" becomes "1203" and is then parsed. If no number or
    // no matching character results, there is no reveal and the popup stays open.
    std::string text = request->Text();
    std::erase(text, '[');
    std::erase(text, ']');
    const auto index = platform::ParseInt(text);
    const CharacterData* character = index && GameBalance::characterData
                                         ? GameBalance::characterData->GetCharacter(*index)
                                         : nullptr;
    if (!character || !hub)
        return;
    engine::Ref<BoxRewardUI> self(this);
    // The popup hides in the callback handed to the presentation, not at this point.
    hub->OpenCharacterGacha(character, nullptr, [self] {
        if (self)
            self->GetGameObject()->SetActive(false);
    });
}

void BoxRewardUI::ClickCommercialBtn() {
    ChestVideo::Show();
}

void BoxRewardUI::WatchADCompleted(const std::string&, const platform::AdReward&) {
    RewardChest* chest = Chest();
    if (!chest)
        return;
    RewardChest shortened = *chest;
    shortened.DeductCoolTime(60);
    // Code and slot time are captured as values, without the popup or the chest, so the reply
    // still counts after the popup has closed or the list was replaced.
    const int code = chest->pkgCode;
    const std::int64_t slot = shortened.slotTimeLong;
    // The shortcut counts once the server took it: a refusal leaves the chest's time as it was.
    GameData::GetInstance()->Send(
        ShopRequests::UpdateCommercialGachaBoxTime{.pkgCode = code, .slotTimeLong = slot},
        [code, slot](const WebRequestPtr& request) {
            UIManager* hub = UIManager::FindInScene();
            if (!request || !request->Succeeded()) {
                if (hub)
                    hub->OpenRequestFailedNotice();
                return;
            }
            const auto& chests = GameData::myRewardChest;
            // A chest that has left the list is skipped. An open popup shows the new time at its
            // next tick, because DrawTick asks Chest() again.
            if (RewardChest* c = chests ? chests->GetRewardChest(code) : nullptr)
                c->slotTimeLong = slot;
            if (hub)
                hub->OpenNopticePopup(LocalManager::GetStr("20120"), LocalManager::GetStr("20003"),
                                      nullptr);
        });
}

void BoxRewardUI::WatchADFailed(const std::string&, const std::string&) {
    ChestVideo::NoticeFailed();
}

void BoxRewardUI::ClickCloseBtn() {
    GetGameObject()->SetActive(false);
}
