/*
 * Checks the local substitutes for platform services: launching and sign-in, analytics, two
 * rewarded video networks and the web view. The sign-in tests create LocalGamePlatform objects in
 * turn; what one leaves on disk is found by the next, so a new object behaves like a new start of
 * the application. The video tests choose the outcome through the adsLocalOutcome setting and then
 * step frames, because loading, playing and closing are spread over time.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "login/WebViewObject.h"
#include "login/WebViewUI.h"
#include "platform/GamePlatformAnalytics.h"
#include "platform/LocalGamePlatform.h"
#include "platform/RewardedAdService.h"
#include "platform/WebView.h"
#include "services/FacebookVideoAD.h"
#include "services/MaxSDKRewardedAds.h"
#include "state/GameAnalytic.h"
#include "state/GameData.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::GamePlatformError;
using platform::LocalGamePlatform;

class PlatformStandInsTest : public testsupport::GameTest {
protected:
    struct Login {
        std::optional<platform::AuthToken> token;
        std::optional<GamePlatformError> error;
    };
    // The callback fills a local variable, so the platform has to answer before Login returns.
    // Token and error are both passed on as they came, which lets a test check that a refusal
    // carries no token.
    static Login SignIn(platform::GamePlatform& gamePlatform, const std::string& provider) {
        Login result;
        gamePlatform.Login(provider, [&](const auto& token, const auto& error) {
            result = {token, error};
        });
        return result;
    }
    static void Start(platform::GamePlatform& gamePlatform) {
        gamePlatform.Initialize({}, [](const auto&, const auto&) {});
    }
};

TEST_F(PlatformStandInsTest, TheLocalPlatformLaunchesFromTheBuildSettings) {
    LocalGamePlatform local;
    std::optional<platform::LaunchingInfo> info;
    local.Initialize({}, [&](const auto& i, const auto& error) {
        EXPECT_FALSE(platform::IsFailure(error));
        info = i;
    });
    ASSERT_TRUE(info);
    EXPECT_EQ(info->status, 200);
    EXPECT_EQ(info->serverAddress, "dev.zug.example:16000");

    // The bad value is in place before the second platform starts. That platform must report a
    // failure, give no launching info and stay uninitialised, so the later sign-in is turned away
    // with kNotInitialized instead of making a guest.
    H().OverrideSettings({{"launchingStatus", "not a number"}});
    LocalGamePlatform broken;
    std::optional<GamePlatformError> failure;
    broken.Initialize({}, [&](const auto& i, const auto& error) {
        EXPECT_FALSE(i);
        failure = error;
    });
    ASSERT_TRUE(platform::IsFailure(failure));
    EXPECT_EQ(SignIn(broken, "guest").error->code, GamePlatformError::kNotInitialized);
}

TEST_F(PlatformStandInsTest, TheGuestIsOneMemberPerDeviceUntilWithdrawn) {
    LocalGamePlatform first;
    Start(first);
    EXPECT_EQ(first.LastLoggedInProvider(), "");
    const Login a = SignIn(first, "guest");
    ASSERT_TRUE(a.token);
    const Login b = SignIn(first, "guest");
    EXPECT_EQ(a.token->userId, b.token->userId);
    EXPECT_NE(a.token->accessToken, b.token->accessToken);

    // The next start of the application finds the same member and the last provider.
    LocalGamePlatform next;
    Start(next);
    EXPECT_EQ(next.LastLoggedInProvider(), "guest");
    const Login c = SignIn(next, "guest");
    EXPECT_EQ(c.token->userId, a.token->userId);
    EXPECT_EQ(next.AuthMappingList(), std::vector<std::string>{"guest"});

    std::optional<GamePlatformError> withdrawn{GamePlatformError{}};
    // Withdrawing removes the stored identity as well as the sign-in: the last provider and the
    // mappings are gone, and the following guest login creates a different member.
    next.Withdraw([&](const auto& error) { withdrawn = error; });
    EXPECT_FALSE(platform::IsFailure(withdrawn));
    EXPECT_EQ(next.LastLoggedInProvider(), "");
    EXPECT_EQ(next.AuthMappingList(), std::nullopt);
    const Login d = SignIn(next, "guest");
    EXPECT_NE(d.token->userId, a.token->userId);

    // A damaged id file makes a new member rather than sending its bytes.
    std::ofstream(LocalGamePlatform::Folder() / "device_id") << "not\nan id";
    // The stream above is a temporary that closes at the end of its statement, so the bytes are on
    // disk before this login.
    EXPECT_NE(SignIn(next, "guest").token->userId, std::optional<std::string>("not\nan id"));
}

TEST_F(PlatformStandInsTest, OtherProvidersAndCallsWithoutAMemberAreClearFailures) {
    LocalGamePlatform local;
    Start(local);
    for (const char* provider : {"google", "appleid"}) {
        const Login refused = SignIn(local, provider);
        EXPECT_FALSE(refused.token);
        ASSERT_TRUE(platform::IsFailure(refused.error));
        EXPECT_EQ(refused.error->code, GamePlatformError::kNotSupported);
        EXPECT_NE(refused.error->message.find("not available on this device"), std::string::npos);
    }
    std::optional<GamePlatformError> answer;
    // The refused logins above must not count as a sign-in, so there is no member to withdraw.
    local.Withdraw([&](const auto& error) { answer = error; });
    EXPECT_EQ(answer->code, GamePlatformError::kNotLoggedIn);

    ASSERT_TRUE(SignIn(local, "guest").token);
    // Cleared so that the kNotLoggedIn answer to the withdrawal is not read as the result of the
    // logout.
    answer.reset();
    local.Logout([&](const auto& error) { answer = error; });
    EXPECT_FALSE(platform::IsFailure(answer));
    EXPECT_EQ(local.AuthMappingList(), std::nullopt);
}

TEST_F(PlatformStandInsTest, AnalyticsWritesOneJsonLinePerReport) {
    GameData* data = GameData::GetInstance();
    data->clearedStage = 12;
    data->userId = "31";
    GameAnalytic::SendGamebaseLevel();
    data->clearedStage = 13;
    GameAnalytic::SendGamebaseLevel();
    std::ifstream log(platform::GamePlatformAnalytics::LogPath());
    std::vector<nlohmann::json> lines;
    // Parsing line by line proves the format, since parse throws on a report broken over two lines
    // or sharing its line with another. Finding 12 and then 13 also shows that the second report
    // is appended and does not replace the first.
    for (std::string line; std::getline(log, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["userLevel"], 12);
    EXPECT_EQ(lines[1]["userLevel"], 13);
    EXPECT_EQ(lines[1]["channelId"], "31");
    EXPECT_EQ(lines[1]["characterId"], "");
}

TEST_F(PlatformStandInsTest, ARewardedVideoGrantsOnlyWhenItsRewardWasEarned) {
    for (const char* outcome : {"earned", "skipped", "failed"}) {
        SCOPED_TRACE(outcome);
        Restart();
        H().OverrideSettings({{"adsLocalOutcome", outcome}});
        platform::RewardedAdService::Current().Initialize();
        MaxSDKRewardedAds* ads = MaxSDKRewardedAds::GetInstance();
        EXPECT_FALSE(ads->ShowAds());
        ads->InitializeRewardedAds();
        int rewards = 0;
        ads->SetAdsAction([&](const std::string&, const platform::AdReward&) { ++rewards; },
                          nullptr);
        ASSERT_TRUE(H().StepUntil(
            [&] { return platform::RewardedAdService::Current().IsReady(ads->adUnitId); }, 120));
        EXPECT_TRUE(ads->ShowAds());
        // A second call while the first video is running is refused.
        EXPECT_FALSE(ads->ShowAds());
        H().StepFrames(240);
        EXPECT_EQ(rewards, std::string(outcome) == "earned" ? 1 : 0);
        // Whatever the end, the next video is loaded again.
        EXPECT_TRUE(platform::RewardedAdService::Current().IsReady(ads->adUnitId));
        // The stored action refers to rewards, a variable of this loop pass, so it is taken back
        // before that variable goes out of scope.
        ads->ResetAdsAction();
    }
}

TEST_F(PlatformStandInsTest, FailedLoadsAreRetriedWithABackOffAndReachTheOpenScreen) {
    // Not initialised: every load fails.
    MaxSDKRewardedAds* ads = MaxSDKRewardedAds::GetInstance();
    std::vector<double> failures;
    ads->SetAdsAction(nullptr, [&](const std::string&, const std::string&) {
        failures.push_back(engine::Time::UnscaledTime());
    });
    ads->InitializeRewardedAds();
    H().StepFrames(60 * 16);
    ASSERT_GE(failures.size(), 3u);
    // The gaps are the wait plus half a second: 2 + 0.5 = 2.5 s, then 4 + 0.5 = 4.5 s. The first
    // three failures thus span 7 s, which the frames stepped above have to cover.
    EXPECT_NEAR(failures[1] - failures[0], 2.0 + 0.5, 0.1);
    EXPECT_NEAR(failures[2] - failures[1], 4.0 + 0.5, 0.1);
    // Doubling on from 2 and 4 would give 512 by the ninth step, so this pins the upper limit of
    // 64.
    EXPECT_EQ(MaxSDKRewardedAds::RetryDelay(9), 64.0f);
}

TEST_F(PlatformStandInsTest, TheWebViewPanelShowsOnePageAtATimeWithItsHistory) {
    engine::GameObject* panel = H().Instantiate("prefab/WebViewUI");
    panel->SetActive(true);
    WebViewUI* ui = panel->GetComponent<WebViewUI>();
    ui->SetWebView("https://a.example/one");
    // The second address replaces the first before a frame has passed. One view stays open, and
    // the replaced page leaves no history, so the back button is hidden.
    ui->SetWebView("https://a.example/two");
    H().StepFrames(1);
    EXPECT_EQ(platform::WebView::OpenCount(), 1u);
    platform::WebView& view = ui->webViewObject->View();
    EXPECT_EQ(view.Url(), "https://a.example/two");
    EXPECT_TRUE(view.Visible());
    EXPECT_EQ(view.CurrentMargins().left, 62);
    EXPECT_EQ(view.CurrentMargins().right, 62);
    EXPECT_EQ(view.CurrentMargins().top, 282);
    EXPECT_EQ(view.CurrentMargins().bottom, 168);
    EXPECT_FALSE(ui->_backBtn->GetGameObject()->ActiveSelf());

    // Following a link inside the page does add history, which brings up the back button. Going
    // back uses up that one entry, so the button hides again.
    view.FollowLink("https://a.example/three");
    H().StepFrames(1);
    ASSERT_TRUE(ui->_backBtn->GetGameObject()->ActiveSelf());
    H().Tap(*ui->_backBtn);
    H().StepFrames(1);
    EXPECT_EQ(view.Url(), "https://a.example/two");
    EXPECT_FALSE(ui->_backBtn->GetGameObject()->ActiveSelf());

    H().Tap(*ui->_exitBtn);
    H().StepFrames(1);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(platform::WebView::OpenCount(), 0u);
}

TEST_F(PlatformStandInsTest, TheSecondNetworksVideoClosedWithoutItsRewardGrantsNothing) {
    for (const char* outcome : {"earned", "skipped"}) {
        SCOPED_TRACE(outcome);
        Restart();
        H().OverrideSettings({{"adsLocalOutcome", outcome}});
        platform::RewardedAdService::Current().Initialize();
        FacebookVideoAD* video = FacebookVideoAD::GetInstance();
        int granted = 0;
        int notLoaded = 0;
        // Asking before a load calls the not-loaded callback at once. The count must still be 1 at
        // the end, which shows that the second request found a loaded video.
        video->ShowRewardedVideo([&] { ++notLoaded; });
        EXPECT_EQ(notLoaded, 1);
        video->LoadRewardedVideo([&] { ++granted; }, nullptr);
        ASSERT_TRUE(H().StepUntil([&] { return video->isLoaded; }, 120));
        video->ShowRewardedVideo([&] { ++notLoaded; });
        // A skipped video closes as well, so the grant is checked after the close: closing by
        // itself must not count as a reward.
        ASSERT_TRUE(H().StepUntil([&] { return video->didClose; }, 240));
        EXPECT_EQ(granted, std::string(outcome) == "earned" ? 1 : 0);
        EXPECT_EQ(notLoaded, 1);
    }
}

}  // namespace
