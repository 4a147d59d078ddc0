/*
 * Writes the texts and icons of the pull buttons and opens the odds page, keeping no state of its
 * own. The views pass in their widgets, and the hub is looked up at each call, so without a hub
 * the page request does nothing.
 */
#include "shop/GachaPullButtons.h"

#include "common_ui/LobbyHub.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "platform/BuildSettings.h"
#include "platform/Format.h"
#include "state/LocalManager.h"

void GachaPullButtons::Label(engine::Text* one, engine::Text* ten) {
    if (one)
        one->text = platform::Format(LocalManager::GetStr("20573"), 1);
    if (ten)
        ten->text = platform::Format(LocalManager::GetStr("20573"), 10);
}

void GachaPullButtons::SetPriceLook(engine::Text* text, engine::Image* icon, bool tickets,
                                    int count, const std::string& price,
                                    const std::shared_ptr<engine::Sprite>& gem,
                                    const std::shared_ptr<engine::Sprite>& ticket) {
    if (text)
        text->text = tickets ? std::to_string(count) : price;
    if (!icon)
        return;
    icon->sprite = tickets ? ticket : gem;
    // The same icon object serves both looks, so its size is set with every sprite change;
    // otherwise the last look's size would stay.
    if (auto* rect = icon->GetGameObject()->GetComponent<engine::RectTransform>())
        rect->SetSizeDelta(tickets ? glm::vec2(30.0f, 30.0f) : glm::vec2(20.0f, 30.0f));
}

void GachaPullButtons::OpenProbabilityPage() {
    if (LobbyHub* hub = LobbyHub::Find())
        hub->OpenWebView(platform::BuildSettings::Current().GetString("gachaProbabilityPage", ""));
}
