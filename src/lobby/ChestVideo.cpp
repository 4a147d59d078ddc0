/*
 * Passes the chest popups' video calls to the shared rewarded-ads service; when ShowAds answers
 * false or a popup reports a failed load, the scene's hub shows a notice, and without a hub
 * nothing appears.
 */
#include "lobby/ChestVideo.h"

#include "lobby/UIManager.h"
#include "state/LocalManager.h"

void ChestVideo::Stop() {
    MaxSDKRewardedAds::GetInstance()->ResetAdsAction();
}

void ChestVideo::Show() {
    if (MaxSDKRewardedAds::GetInstance()->ShowAds())
        return;
    if (UIManager* hub = UIManager::FindInScene())
        hub->OpenNopticePopup(LocalManager::GetStr("20118"), LocalManager::GetStr("20003"),
                              nullptr);
}

void ChestVideo::NoticeFailed() {
    if (UIManager* hub = UIManager::FindInScene())
        hub->OpenNopticePopup(LocalManager::GetStr("20119"), LocalManager::GetStr("20003"),
                              nullptr);
}
