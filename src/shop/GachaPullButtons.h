#pragma once

#include <memory>
#include <string>

#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

/// What the one and ten pull buttons of the gacha views share (the shop's premium gacha and the
/// event window's gacha tabs): their labels and the price look of a pull that tickets may pay.
class GachaPullButtons {
public:
    GachaPullButtons() = delete;

    /// The labels of the two pull buttons: "20573" with 1 and with 10 (a missing label is
    /// skipped).
    static void Label(engine::Text* one, engine::Text* ten);
    /// While `view` is enabled, a tap on `one` runs its `ClickBuyOneBtn` and a tap on `ten` its
    /// `ClickBuyTenBtn` (a missing button is skipped). Call it from the view's OnEnable.
    template <class View>
    static void Bind(View& view, engine::Button* one, engine::Button* ten) {
        if (one)
            view.BindWhileEnabled(one->onClick, [&view] { view.ClickBuyOneBtn(); });
        if (ten)
            view.BindWhileEnabled(ten->onClick, [&view] { view.ClickBuyTenBtn(); });
    }
    /// The price of a pull of `count`: with `tickets` the count beside the ticket icon (30 x 30),
    /// otherwise `price` as the view writes it beside the jewel icon (20 x 30). A missing text
    /// or icon is skipped.
    static void SetPriceLook(engine::Text* text, engine::Image* icon, bool tickets, int count,
                             const std::string& price, const std::shared_ptr<engine::Sprite>& gem,
                             const std::shared_ptr<engine::Sprite>& ticket);
    /// The pull odds: the build's "gachaProbabilityPage" in the hub's web view.
    static void OpenProbabilityPage();
};
