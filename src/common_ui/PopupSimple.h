#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class RewardItem;
class StageRewardUIUnit;

/// A self-contained message box: one button, two buttons, or an item-received layout. An
/// absent title shows the default title ("20056"). A new show replaces the texts and callbacks
/// of a box that is still open.
///
/// Each button label sits on its button: when the box is first shown it binds the button
/// above txtButtonOne and txtItemButtonOne to ButtonClilcked_One, the one above txtButtonLeft to
/// ButtonClilcked_TwoLeft and the one above txtButtonRight to ButtonClilcked_TwoRight.
class PopupSimple : public engine::Component {
    ENGINE_COMPONENT(PopupSimple)
public:
    static void Reflect(engine::TypeBuilder<PopupSimple>& builder);

    static constexpr float kItemScale = 0.8f;

    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtMessage;
    engine::Ref<engine::Text> txtButtonOne;
    engine::Ref<engine::Text> txtButtonLeft;
    engine::Ref<engine::Text> txtButtonRight;
    engine::Ref<engine::GameObject> oneButton;
    engine::Ref<engine::GameObject> twoButtons;
    engine::Ref<engine::GameObject> itemGet;
    engine::Ref<engine::GameObject> messageBox;
    engine::Ref<StageRewardUIUnit> itemUI;
    engine::Ref<engine::Text> txtItemMessage;
    engine::Ref<engine::Text> txtItemButtonOne;
    std::function<void()> callbackOne;
    std::function<void()> callbackTwoLeft;
    std::function<void()> callbackTwoRight;
    bool isActive = false;  // the box is open

    using Title = std::optional<std::string>;

    void ShowMessageBox(const Title& title, const std::string& message,
                        const std::string& buttonText, std::function<void()> callback);
    void ShowMessageBox(const std::string& message, const std::string& buttonText,
                        std::function<void()> callback);
    void ShowMessageBoxOKButton(const std::string& message, std::function<void()> callback);
    void ShowMessageBoxTwoButton(const Title& title, const std::string& message,
                                 const std::string& leftText, const std::string& rightText,
                                 std::function<void()> leftCallback,
                                 std::function<void()> rightCallback);
    void ShowMessageBoxTwoButton(const std::string& message, const std::string& leftText,
                                 const std::string& rightText, std::function<void()> leftCallback,
                                 std::function<void()> rightCallback);
    void ShowMessageBoxYesNoTwoButton(const std::string& message,
                                      std::function<void()> leftCallback,
                                      std::function<void()> rightCallback);
    /// An absent message shows "20077"; an absent button text leaves the button unlabelled.
    void ShowMessageBoxItem(const RewardItem& item, const Title& title,
                            const std::optional<std::string>& message,
                            const std::optional<std::string>& buttonText,
                            std::function<void()> callback);
    void ShowMessageBoxItemSimple(const RewardItem& item);
    /// Hides the box without running a callback.
    void HideMessageBox();

    void ButtonClilcked_One();
    void ButtonClilcked_TwoLeft();
    void ButtonClilcked_TwoRight();

protected:
    void Awake() override;

private:
    void Open();
    void SetDefaultTitleIfAbsent(const Title& title);
    void Close();
};
