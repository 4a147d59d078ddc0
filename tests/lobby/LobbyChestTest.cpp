// The chests of the home screen: the idle chest in the 3D lobby and its popup (the amounts it
// shows, a collection and its failure), and the timed reward chests with their popup; the video
// buttons of both popups on the scripted rewarded-video service.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "engine/scene/Camera.h"
#include "lobby/BoxRewardUI.h"
#include "lobby/LobbyFixture.h"
#include "platform/Format.h"
#include "platform/RewardedAdService.h"
#include "state/Money.h"
#include "state/RewardChest.h"
#include "state/UserPetData.h"
#include "state/UserRewardChest.h"

namespace {

class LobbyChestTest : public LobbyFixture {
protected:
    // The paid price of a timed chest reads the device clock; here it agrees with the
    // scenario's server clock, whatever the day the tests run on.
    void SetUp() override {
        LobbyFixture::SetUp();
        platform::DateTime::SetNowProviderForTests([this] { return data_->ServerTime(); });
    }
    void TearDown() override {
        platform::DateTime::SetNowProviderForTests({});
        LobbyFixture::TearDown();
    }
    void AwayFor(double minutes) {
        data_->SetServerTime(kNow);
        data_->chestCollectTime = kNow.AddMinutes(-minutes);
    }
    void OwnPets(const std::vector<int>& groups) {
        UserPetData owned;
        for (int group : groups)
            owned.userPetList.push_back(UserPet{group, 0, ""});
        data_->SetUserPet(owned);
    }
    /// Taps the idle chest standing in the 3D lobby.
    void TapChest() {
        engine::GameObject* chest = H().Find("Lobby3D/IdleChest");
        ASSERT_NE(chest, nullptr);
        const glm::vec3 point =
            engine::Camera::Main()->WorldToScreenPoint(chest->GetTransform()->Position());
        H().TapAt({point.x, point.y});
        H().StepFrames(1);
    }
    /// The chest-list reply for the chests: a bare array.
    static std::string ChestList(const UserRewardChest& chests) {
        std::string out = "[";
        for (const RewardChest& c : chests.rewardChests) {
            if (out.size() > 1)
                out += ",";
            out += R"({"pkgCode":)" + std::to_string(c.pkgCode) + R"(,"slotTimeLong":)" +
                   std::to_string(c.slotTimeLong) + R"(,"count":)" + std::to_string(c.count) + "}";
        }
        return out + "]";
    }
    std::string Popup(const std::string& path) { return TextOf("IdleBoxRewardPopup/" + path); }
    /// The hero chest held once, its slot time `hoursAgo` before the server clock, and its popup
    /// opened from the home tab.
    void OpenHeroChest(int hoursAgo) {
        data_->SetServerTime(kNow);
        Enter();
        RewardChest hero;
        hero.pkgCode = RewardChest::kHeroChest;
        hero.count = 1;
        hero.SetSlotTime(kNow.AddHours(-hoursAgo));
        UserRewardChest chests;
        chests.rewardChests.push_back(hero);
        Hub()->ResetMainLobbyCurrency();
        ASSERT_TRUE(AnswerHeld("gacha/box/info/77", ChestList(chests)));
        TapPath("MainLobby/Rewards/TimeBox");
        H().StepFrames(1);
        ASSERT_TRUE(Shown("BoxRewardPopup"));
    }
    static std::int64_t HeroSlot() {
        return GameData::myRewardChest->GetRewardChest(RewardChest::kHeroChest)->slotTimeLong;
    }
    static std::int64_t FileTime(const platform::DateTime& time) {
        const auto ticks = time.ToFileTime();
        EXPECT_TRUE(ticks);
        return ticks.value_or(0);
    }
    /// The bodies of the requests sent to paths (after the base URL) starting with `prefix`.
    std::vector<std::string> BodiesTo(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& request : transport_->Requests()) {
            if (request->Url().rfind(std::string(kBase) + prefix, 0) == 0)
                out.push_back(request->Method() + " " + request->Body().value_or("<none>"));
        }
        return out;
    }
    bool Interactable(const std::string& path) {
        engine::GameObject* o = Obj(path);
        return o && o->GetComponent<engine::Button>()->interactable;
    }
};

TEST_F(LobbyChestTest, TheIdleChestPopupShowsWhatPiledUpWithItsBonuses) {
    struct Case {
        const char* name;
        double minutes;
        bool vip;
        std::vector<int> pets;
        const char* gold;
        const char* jewels;
        const char* time;
        bool buttons;
        const char* goldVip;
        const char* goldPet;
        const char* jewelPet;
    };
    for (const Case& c : {
             Case{"nothing yet", 0, false, {}, "x0", "x0", "0m", false, "", "", ""},
             Case{"59 minutes", 59, false, {}, "x491", "x4", "59m", true, "", "", ""},
             Case{"an hour", 60, false, {}, "x500", "x5", "1h 0m", true, "", "", ""},
             Case{"an hour, VIP", 60, true, {}, "x750", "x7", "1h 0m", true, "+250", "", ""},
             Case{"an hour, both pets",
                  60,
                  false,
                  {8001, 8002},
                  "x550",
                  "x5",
                  "1h 0m",
                  true,
                  "",
                  "+50",
                  "+0"},
             Case{
                 "a full day", 24 * 60, false, {}, "x12,000", "x120", "1d 0h 0m", true, "", "", ""},
             Case{"30 hours count as 24",
                  30 * 60,
                  false,
                  {},
                  "x12,000",
                  "x120",
                  "1d 0h 0m",
                  true,
                  "",
                  "",
                  ""},
             Case{"a collection after the clock counts as none",
                  -30,
                  false,
                  {},
                  "x0",
                  "x0",
                  "0m",
                  false,
                  "",
                  "",
                  ""},
         }) {
        Restart();
        SetUp();
        data_->SetIsPurchasedVIP(c.vip);
        OwnPets(c.pets);
        Enter();
        AwayFor(c.minutes);
        // The chest itself looks full once a whole day piled up (checked once a second).
        H().StepFrames(61);
        EXPECT_EQ(H().Find("Lobby3D/IdleChest")->FindChild("Full")->ActiveSelf(),
                  c.minutes >= 24 * 60)
            << c.name;
        AwayFor(c.minutes);
        TapChest();
        ASSERT_TRUE(Shown("IdleBoxRewardPopup")) << c.name;
        EXPECT_TRUE(Hub()->IsPopupOn()) << c.name;
        EXPECT_TRUE(Hub()->ObjClickOff()) << c.name;
        EXPECT_EQ(Popup("RewardCoin/Text"), c.gold) << c.name;
        EXPECT_EQ(Popup("RewardJewel/Text"), c.jewels) << c.name;
        EXPECT_EQ(Popup("DateBg/Text"), c.time) << c.name;
        EXPECT_EQ(Obj("IdleBoxRewardPopup/OpenBtn")->GetComponent<engine::Button>()->interactable,
                  c.buttons)
            << c.name;
        EXPECT_EQ(Shown("IdleBoxRewardPopup/GoldVIPBonus"), c.vip) << c.name;
        if (c.vip) {
            EXPECT_EQ(Popup("GoldVIPBonus/Text"), c.goldVip) << c.name;
        }
        EXPECT_EQ(Shown("IdleBoxRewardPopup/GoldPetBonus"), *c.goldPet != '\0') << c.name;
        if (*c.goldPet) {
            EXPECT_EQ(Popup("GoldPetBonus/Text"), c.goldPet) << c.name;
            EXPECT_EQ(Popup("JewelPetBonus/Text"), c.jewelPet) << c.name;
        }
    }
}

TEST_F(LobbyChestTest, ACollectionBooksOnTheServersWordAndAFailureKeepsTheChest) {
    data_->LoadMoneyFromServer(platform::JsonToRecord<::Money>(R"({"gold":1000,"cash":50})"));
    Enter();
    AwayFor(60);

    // The chest waits while another screen covers the home tab.
    TapPath("MainLobby/TopLeftButtons/RankButton");
    TapChest();
    EXPECT_FALSE(Shown("IdleBoxRewardPopup"));
    TapPath("RankingUI/ExitBtn");

    TapChest();
    ASSERT_TRUE(Shown("IdleBoxRewardPopup"));
    transport_->Script({.urlContains = "collectTime",
                        .status = 0,
                        .result = platform::WebRequestResult::ConnectionError,
                        .error = "no route"});
    const std::size_t before = transport_->Requests().size();
    TapPath("IdleBoxRewardPopup/OpenBtn");
    EXPECT_FALSE(Shown("IdleBoxRewardPopup"));
    const auto& requests = transport_->Requests();
    const auto put =
        std::find_if(requests.begin() + static_cast<std::ptrdiff_t>(before), requests.end(),
                     [](const auto& r) { return r->Method() == "PUT"; });
    ASSERT_NE(put, requests.end());
    EXPECT_EQ((*put)->Url(), std::string(kBase) + "users/collectTime/77");
    EXPECT_EQ((*put)->Body(),
              std::optional<std::string>(R"({"gold":"500","cash":"5","isSawAD":"0"})"));
    EXPECT_TRUE(IsHeld("mission/idle/77"));
    H().StepFrames(2);
    EXPECT_EQ(Notice().rfind(Str("20036"), 0), 0u) << Notice();
    EXPECT_EQ(data_->Coin(), 1000);
    EXPECT_EQ(data_->Cash(), 50);
    EXPECT_EQ(data_->GetIdleChestMinute(), 60);
    TapPath("PopupUI/NoticePopup/CheckBtn");
    EXPECT_FALSE(Hub()->IsPopupOn());

    // Taken by the server: booked, and the chest starts again.
    AwayFor(60);
    TapChest();
    transport_->Script({.urlContains = "collectTime", .body = "1"});
    TapPath("IdleBoxRewardPopup/OpenBtn");
    H().StepFrames(2);
    EXPECT_EQ(Notice(), "");
    EXPECT_EQ(data_->Coin(), 1500);
    EXPECT_EQ(data_->Cash(), 55);
    EXPECT_EQ(data_->GetIdleChestMinute(), 0);
    EXPECT_EQ(TextOf("TopUI/Coin/Text"), "1,500");
}

TEST_F(LobbyChestTest, TimedChestsShowTheirCoolDownAndOpenThroughThePopup) {
    data_->SetServerTime(kNow);
    Enter();
    // The chest list arrives (after the bonus reply): a normal chest half-way, no hero chest.
    UserRewardChest chests;
    RewardChest normal;
    normal.pkgCode = RewardChest::kNormalChest;
    normal.count = 2;
    // Half a second more than half an hour left: the few frames the test steps never show less.
    normal.SetSlotTime(kNow.AddMinutes(-30).AddSeconds(0.5));
    chests.rewardChests.push_back(normal);
    Hub()->ResetMainLobbyCurrency();
    ASSERT_TRUE(AnswerHeld("gacha/box/info/77", ChestList(chests)));
    H().StepFrames(1);
    EXPECT_EQ(TextOf("MainLobby/Rewards/IdleBox/Count/Text"), "2");
    EXPECT_EQ(TextOf("MainLobby/Rewards/IdleBox/Gauge/Text"), "00:30:00");
    EXPECT_FALSE(Shown("MainLobby/Rewards/TimeBox/Count"));
    EXPECT_FALSE(Obj("MainLobby/Rewards/TimeBox")->GetComponent<engine::Button>()->interactable);

    TapPath("MainLobby/Rewards/IdleBox");
    ASSERT_TRUE(Shown("BoxRewardPopup"));
    EXPECT_TRUE(Hub()->IsPopupOn());
    EXPECT_EQ(TextOf("BoxRewardPopup/Title/Text"), Str("25008"));
    EXPECT_EQ(TextOf("BoxRewardPopup/TextBg/Text"), platform::Format(Str("20543"), "00:30:00"));
    EXPECT_TRUE(Shown("BoxRewardPopup/BuyBtn"));
    EXPECT_FALSE(Shown("BoxRewardPopup/OpenBtn"));

    // Too few jewels: the shop is offered and nothing is sent.
    TapPath("BoxRewardPopup/BuyBtn");
    EXPECT_EQ(Check(), Str("20516"));
    EXPECT_FALSE(IsHeld("gacha/box/open/"));
    TapPath("PopupUI/CheckPopup/CancleBtn");

    // No video ready: the notice says so.
    ads_->ready = false;
    TapPath("BoxRewardPopup/CommercialBtn");
    EXPECT_EQ(Notice(), Str("20118"));
    TapPath("PopupUI/NoticePopup/CheckBtn");

    // Once the cool-down has run out the chest opens for free; the reply's character is
    // revealed and closing the reveal closes the popup.
    data_->SetServerTime(kNow.AddMinutes(31));
    H().StepFrames(70);
    EXPECT_TRUE(Shown("BoxRewardPopup/OpenBtn"));
    TapPath("BoxRewardPopup/OpenBtn");
    // The chest, the server clock as a file time, and no jewels for a free opening.
    const std::string body = transport_->Requests().back()->Body().value_or("");
    EXPECT_EQ(body.rfind(R"({"pkgCode":3300041,"slotTimeLong":)", 0), 0u) << body;
    EXPECT_TRUE(body.ends_with(R"(,"currency":0})")) << body;
    ASSERT_TRUE(AnswerHeld("gacha/box/open/77", "[200101]"));
    EXPECT_EQ(Hub()->gachaShown, std::vector<int>{200101});
    EXPECT_TRUE(Obj("BoxRewardPopup/OpenBtn")->GetComponent<engine::Button>()->interactable);
    // The reveal's close button comes after 3 s; closing the reveal closes the popup.
    ASSERT_TRUE(Shown("GachaUI"));
    H().StepFrames(31, 0.1);
    TapPath("GachaUI/CheckBtn");
    EXPECT_FALSE(Shown("GachaUI"));
    EXPECT_FALSE(Shown("BoxRewardPopup"));
    EXPECT_FALSE(Hub()->IsPopupOn());
    EXPECT_FALSE(Hub()->ObjClickOff());
}

// The price of opening early counts the hour left on the server's clock, whatever the device's
// clock says: set an hour ahead it would make the opening free, an hour behind twice as dear.
TEST_F(LobbyChestTest, TheEarlyOpeningPriceCountsFromTheServerClock) {
    for (const double deviceAhead : {0.0, 1.0, -1.0}) {
        SCOPED_TRACE(deviceAhead);
        Restart();
        SetUp();
        platform::DateTime::SetNowProviderForTests(
            [this, deviceAhead] { return data_->ServerTime().AddHours(deviceAhead); });
        data_->LoadMoneyFromServer(platform::JsonToRecord<::Money>(R"({"gold":0,"cash":50})"));
        data_->SetServerTime(kNow);
        Enter();
        // An hour and half a minute left of the hero chest's six: twelve jewels, one per five
        // whole minutes, for the few frames the test steps.
        RewardChest hero;
        hero.pkgCode = RewardChest::kHeroChest;
        hero.count = 1;
        hero.SetSlotTime(kNow.AddHours(-5).AddSeconds(30));
        UserRewardChest chests;
        chests.rewardChests.push_back(hero);
        Hub()->ResetMainLobbyCurrency();
        ASSERT_TRUE(AnswerHeld("gacha/box/info/77", ChestList(chests)));
        TapPath("MainLobby/Rewards/TimeBox");
        H().StepFrames(2);
        ASSERT_TRUE(Shown("BoxRewardPopup"));
        EXPECT_EQ(TextOf("BoxRewardPopup/BuyBtn/CountText"), "12");
        TapPath("BoxRewardPopup/BuyBtn");
        const std::vector<std::string> opened = BodiesTo("gacha/box/open/77");
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_TRUE(opened[0].ends_with(R"(,"currency":12})")) << opened[0];
    }
}

TEST_F(LobbyChestTest, AFailedOpeningShowsTheNoticeAndTheButtonWorksAgain) {
    data_->SetServerTime(kNow);
    Enter();
    RewardChest hero;
    hero.pkgCode = RewardChest::kHeroChest;
    hero.count = 1;
    hero.SetSlotTime(kNow.AddHours(-7));
    UserRewardChest chests;
    chests.rewardChests.push_back(hero);
    Hub()->ResetMainLobbyCurrency();
    ASSERT_TRUE(AnswerHeld("gacha/box/info/77", ChestList(chests)));
    H().StepFrames(2);
    TapPath("MainLobby/Rewards/TimeBox");
    ASSERT_TRUE(Shown("BoxRewardPopup/OpenBtn"));
    TapPath("BoxRewardPopup/OpenBtn");
    ASSERT_TRUE(AnswerHeld("gacha/box/open/77", std::nullopt));
    EXPECT_EQ(Notice(), Str("20036"));
    EXPECT_TRUE(Obj("BoxRewardPopup/OpenBtn")->GetComponent<engine::Button>()->interactable);
    EXPECT_TRUE(Hub()->gachaShown.empty());

    // The list replaced while the popup is open leaves no chest behind: nothing to open, and
    // the button reacts again.
    TapPath("PopupUI/NoticePopup/CheckBtn");
    GameData::myRewardChest = std::make_unique<UserRewardChest>();
    const int opens = SentCount("gacha/box/open/");
    TapPath("BoxRewardPopup/OpenBtn");
    EXPECT_EQ(SentCount("gacha/box/open/"), opens);
    EXPECT_TRUE(Obj("BoxRewardPopup/OpenBtn")->GetComponent<engine::Button>()->interactable);
}

// --- The video buttons ---------------------------------------------------------------------

TEST_F(LobbyChestTest, AChestVideoTakesAnHourOffOnceTheServerTookTheShortcut) {
    OpenHeroChest(1);
    const std::int64_t slot = HeroSlot();
    const std::string shortcut = R"(PUT {"pkgCode":3300042,"slotTimeLong":)" +
                                 std::to_string(FileTime(kNow.AddHours(-2))) + "}";

    // The video plays and pays: the slot time an hour earlier goes to the server, and the
    // chest keeps its time until the server's answer.
    TapPath("BoxRewardPopup/CommercialBtn");
    H().StepFrames(1);
    EXPECT_EQ(ads_->shows, 1);
    EXPECT_EQ(BodiesTo("gacha/box/time/77"), std::vector<std::string>{shortcut});
    EXPECT_EQ(HeroSlot(), slot);
    EXPECT_EQ(Notice(), "");

    // Refused: the chest keeps its time.
    ASSERT_TRUE(AnswerHeld("gacha/box/time/77", std::nullopt));
    EXPECT_EQ(HeroSlot(), slot);
    EXPECT_EQ(Notice(), Str("20036"));
    TapPath("PopupUI/NoticePopup/CheckBtn");

    // Taken: the hour is off, and the popup counts from the new slot time.
    TapPath("BoxRewardPopup/CommercialBtn");
    H().StepFrames(1);
    EXPECT_EQ(BodiesTo("gacha/box/time/77"), (std::vector<std::string>{shortcut, shortcut}));
    ASSERT_TRUE(AnswerHeld("gacha/box/time/77", "1"));
    EXPECT_EQ(HeroSlot(), FileTime(kNow.AddHours(-2)));
    EXPECT_EQ(Notice(), Str("20120"));
    TapPath("PopupUI/NoticePopup/CheckBtn");
    H().StepFrames(61);
    EXPECT_EQ(
        TextOf("BoxRewardPopup/TextBg/Text").rfind(platform::Format(Str("20543"), "03:59:"), 0), 0u)
        << TextOf("BoxRewardPopup/TextBg/Text");
    EXPECT_TRUE(Shown("BoxRewardPopup"));
}

TEST_F(LobbyChestTest, OnTheLocalAdsServiceEachLobbyEntryHasAVideoReadyForTheChests) {
    // The service as the login scene leaves it: started, with nothing loaded yet.
    platform::RewardedAdService::ResetCurrent();
    platform::RewardedAdService::Current().Initialize();
    OpenHeroChest(1);
    // The lobby asked for a video when it was entered; it loads in half a second.
    H().StepFrames(40);
    TapPath("BoxRewardPopup/CommercialBtn");
    // The video plays for two seconds and pays.
    H().StepFrames(150);
    EXPECT_EQ(Notice(), "");
    EXPECT_EQ(BodiesTo("gacha/box/time/77"),
              std::vector<std::string>{R"(PUT {"pkgCode":3300042,"slotTimeLong":)" +
                                       std::to_string(FileTime(kNow.AddHours(-2))) + "}"});
}

/// How the scripted service answers a video button, and what the player then sees.
struct VideoCase {
    const char* name;
    bool ready;
    int rewardsPerShow;
    bool failShows;
    bool loadFailsWhileOpen;  // the service reports a failed load instead of a tap
    const char* notice;       // a text key, "" for none
    int shows;
};

const VideoCase kUnpaidVideos[] = {
    {"no video ready", false, 1, false, false, "20118", 0},
    {"closed before its reward", true, 0, false, false, "", 1},
    {"could not play", true, 1, true, false, "", 1},
    {"a failed load", true, 1, false, true, "20119", 0},
};

TEST_F(LobbyChestTest, AChestVideoThatPaysNothingChangesNothing) {
    for (const VideoCase& c : kUnpaidVideos) {
        SCOPED_TRACE(c.name);
        Restart();
        SetUp();
        ads_->ready = c.ready;
        ads_->rewardsPerShow = c.rewardsPerShow;
        ads_->failShows = c.failShows;
        OpenHeroChest(1);
        const std::int64_t slot = HeroSlot();
        if (c.loadFailsWhileOpen)
            ads_->FailNextLoad();
        else
            TapPath("BoxRewardPopup/CommercialBtn");
        H().StepFrames(2);
        EXPECT_EQ(Notice(), *c.notice ? Str(c.notice) : "");
        EXPECT_EQ(ads_->shows, c.shows);
        EXPECT_TRUE(BodiesTo("gacha/box/time/").empty());
        EXPECT_EQ(HeroSlot(), slot);
        EXPECT_TRUE(Shown("BoxRewardPopup"));
    }
}

TEST_F(LobbyChestTest, TheIdleChestVideoCollectsHalfMoreOnceTheServerTookIt) {
    data_->LoadMoneyFromServer(platform::JsonToRecord<::Money>(R"({"gold":1000,"cash":50})"));
    Enter();
    AwayFor(60);
    TapChest();
    ASSERT_TRUE(Shown("IdleBoxRewardPopup"));
    const std::string collection = R"(PUT {"gold":"750","cash":"7","isSawAD":"1"})";

    // The video pays: the collection with the video's half goes out, and the popup waits for
    // the answer with its buttons out of use.
    TapPath("IdleBoxRewardPopup/CommercialBtn");
    H().StepFrames(1);
    EXPECT_EQ(ads_->shows, 1);
    EXPECT_EQ(BodiesTo("users/collectTime/77"), std::vector<std::string>{collection});
    EXPECT_TRUE(IsHeld("mission/idle/77"));
    EXPECT_FALSE(Interactable("IdleBoxRewardPopup/OpenBtn"));
    EXPECT_FALSE(Interactable("IdleBoxRewardPopup/CommercialBtn"));
    EXPECT_EQ(data_->Coin(), 1000);
    EXPECT_EQ(Notice(), "");

    // Refused: nothing booked, the chest still full, the buttons back.
    ASSERT_TRUE(AnswerHeld("users/collectTime/77", std::nullopt));
    EXPECT_EQ(Notice().rfind(Str("20036"), 0), 0u) << Notice();
    EXPECT_EQ(data_->Coin(), 1000);
    EXPECT_EQ(data_->Cash(), 50);
    EXPECT_EQ(data_->GetIdleChestMinute(), 60);
    EXPECT_TRUE(Shown("IdleBoxRewardPopup"));
    EXPECT_TRUE(Interactable("IdleBoxRewardPopup/CommercialBtn"));
    EXPECT_EQ(Popup("RewardCoin/Text"), "x500");
    TapPath("PopupUI/NoticePopup/CheckBtn");

    // Taken: booked with the video's half; the notice's button closes the popup.
    TapPath("IdleBoxRewardPopup/CommercialBtn");
    H().StepFrames(1);
    EXPECT_EQ(BodiesTo("users/collectTime/77"), (std::vector<std::string>{collection, collection}));
    ASSERT_TRUE(AnswerHeld("users/collectTime/77", "1"));
    EXPECT_EQ(Notice(), Str("20120"));
    EXPECT_EQ(data_->Coin(), 1750);
    EXPECT_EQ(data_->Cash(), 57);
    EXPECT_EQ(data_->GetIdleChestMinute(), 0);
    EXPECT_EQ(Popup("RewardCoin/Text"), "x0");
    EXPECT_EQ(TextOf("TopUI/Coin/Text"), "1,750");
    TapPath("PopupUI/NoticePopup/CheckBtn");
    H().StepFrames(1);
    EXPECT_FALSE(Shown("IdleBoxRewardPopup"));
    EXPECT_FALSE(Hub()->IsPopupOn());
}

TEST_F(LobbyChestTest, AnIdleChestVideoThatPaysNothingChangesNothingAndOnePaysOnce) {
    VideoCase twice{"the reward reported twice", true, 2, false, false, "", 1};
    std::vector<VideoCase> cases(std::begin(kUnpaidVideos), std::end(kUnpaidVideos));
    cases.push_back(twice);
    for (const VideoCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SetUp();
        ads_->ready = c.ready;
        ads_->rewardsPerShow = c.rewardsPerShow;
        ads_->failShows = c.failShows;
        data_->LoadMoneyFromServer(platform::JsonToRecord<::Money>(R"({"gold":1000,"cash":50})"));
        Enter();
        AwayFor(60);
        TapChest();
        ASSERT_TRUE(Shown("IdleBoxRewardPopup"));
        if (c.loadFailsWhileOpen)
            ads_->FailNextLoad();
        else
            TapPath("IdleBoxRewardPopup/CommercialBtn");
        H().StepFrames(2);
        EXPECT_EQ(Notice(), *c.notice ? Str(c.notice) : "");
        EXPECT_EQ(ads_->shows, c.shows);
        const bool paid = c.rewardsPerShow > 0 && c.shows > 0 && !c.failShows;
        EXPECT_EQ(BodiesTo("users/collectTime/").size(), paid ? 1u : 0u);
        EXPECT_EQ(data_->Coin(), 1000);
        EXPECT_EQ(data_->GetIdleChestMinute(), 60);
        EXPECT_TRUE(Shown("IdleBoxRewardPopup"));
    }
}

}  // namespace
