/*
 * Shows one message box in three layouts by switching groups of child objects on and off: one
 * button, two buttons or a received item. The shorter overloads fill in default texts and forward
 * to the three full methods, which set the groups, texts and callbacks, open the box and then
 * apply the default title if none was given. A button press goes to its ButtonClilcked handler,
 * which closes the box before it runs the stored callback. Callbacks stay stored until a later
 * show of a matching layout replaces them.
 */
#include "common_ui/PopupSimple.h"

#include <algorithm>
#include <vector>

#include "common_ui/StageRewardUIUnit.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "state/LocalManager.h"
#include "tables/StageRewardDatas.h"

namespace {
// These are string ids to be looked up with LocalManager::GetStr, not texts to show as they stand.
const char* const kDefaultTitle = "20056";
const char* const kOkButton = "20001";
const char* const kYesButton = "20152";
const char* const kNoButton = "20153";
const char* const kDefaultItemMessage = "20077";

// The groups and texts are optional: an unlinked reference is skipped, so a layout that lacks some
// of them still works with the rest.
void SetShown(const engine::Ref<engine::GameObject>& group, bool shown) {
    if (group)
        group->SetActive(shown);
}
void SetText(const engine::Ref<engine::Text>& widget, const std::string& text) {
    if (widget)
        widget->text = text;
}
}  // namespace

ENGINE_REGISTER_COMPONENT(PopupSimple);

void PopupSimple::Reflect(engine::TypeBuilder<PopupSimple>& builder) {
    builder.Field("txtTitle", &PopupSimple::txtTitle)
        .Field("txtMessage", &PopupSimple::txtMessage)
        .Field("txtButtonOne", &PopupSimple::txtButtonOne)
        .Field("txtButtonLeft", &PopupSimple::txtButtonLeft)
        .Field("txtButtonRight", &PopupSimple::txtButtonRight)
        .Field("oneButton", &PopupSimple::oneButton)
        .Field("twoButtons", &PopupSimple::twoButtons)
        .Field("itemGet", &PopupSimple::itemGet)
        .Field("messageBox", &PopupSimple::messageBox)
        .Field("itemUI", &PopupSimple::itemUI)
        .Field("txtItemMessage", &PopupSimple::txtItemMessage)
        .Field("txtItemButtonOne", &PopupSimple::txtItemButtonOne)
        .Field("isActive", &PopupSimple::isActive);
}

// Finds each button from its label by searching upward, so only the labels need linking. A label
// that is missing or has no button above it is skipped.
void PopupSimple::Awake() {
    std::vector<engine::Button*> bound;
    auto bind = [&](const engine::Ref<engine::Text>& label, void (PopupSimple::*handler)()) {
        if (!label)
            return;
        engine::Button* button = label->GetComponentInParent<engine::Button>(true);
        // A button takes only the first handler bound to it. If txtButtonOne and txtItemButtonOne
        // sat on the same button, a second listener would run ButtonClilcked_One twice for one
        // click.
        if (!button || std::find(bound.begin(), bound.end(), button) != bound.end())
            return;
        bound.push_back(button);
        button->onClick.AddListener([this, handler] { (this->*handler)(); });
    };
    bind(txtButtonOne, &PopupSimple::ButtonClilcked_One);
    bind(txtItemButtonOne, &PopupSimple::ButtonClilcked_One);
    bind(txtButtonLeft, &PopupSimple::ButtonClilcked_TwoLeft);
    bind(txtButtonRight, &PopupSimple::ButtonClilcked_TwoRight);
}

// All four groups are set on each show, because the box may still carry the layout of an earlier
// call. A box that is already open is simply refilled.
void PopupSimple::ShowMessageBox(const Title& title, const std::string& message,
                                 const std::string& buttonText, std::function<void()> callback) {
    SetShown(messageBox, true);
    SetShown(oneButton, true);
    SetShown(twoButtons, false);
    SetShown(itemGet, false);
    // An absent title is blank at first; the default replaces it after Open, at the end of this
    // method.
    SetText(txtTitle, title.value_or(""));
    SetText(txtMessage, message);
    SetText(txtButtonOne, buttonText);
    callbackOne = std::move(callback);
    Open();
    SetDefaultTitleIfAbsent(title);
}

void PopupSimple::ShowMessageBox(const std::string& message, const std::string& buttonText,
                                 std::function<void()> callback) {
    ShowMessageBox(std::nullopt, message, buttonText, std::move(callback));
}

void PopupSimple::ShowMessageBoxOKButton(const std::string& message,
                                         std::function<void()> callback) {
    ShowMessageBox(message, LocalManager::GetStr(kOkButton), std::move(callback));
}

// Sets only the left and right callbacks. callbackOne keeps its earlier value, while the oneButton
// and itemGet groups are hidden.
void PopupSimple::ShowMessageBoxTwoButton(const Title& title, const std::string& message,
                                          const std::string& leftText, const std::string& rightText,
                                          std::function<void()> leftCallback,
                                          std::function<void()> rightCallback) {
    SetShown(messageBox, true);
    SetShown(oneButton, false);
    SetShown(twoButtons, true);
    SetShown(itemGet, false);
    SetText(txtTitle, title.value_or(""));
    SetText(txtMessage, message);
    SetText(txtButtonLeft, leftText);
    SetText(txtButtonRight, rightText);
    callbackTwoLeft = std::move(leftCallback);
    callbackTwoRight = std::move(rightCallback);
    Open();
    SetDefaultTitleIfAbsent(title);
}

void PopupSimple::ShowMessageBoxTwoButton(const std::string& message, const std::string& leftText,
                                          const std::string& rightText,
                                          std::function<void()> leftCallback,
                                          std::function<void()> rightCallback) {
    ShowMessageBoxTwoButton(std::nullopt, message, leftText, rightText, std::move(leftCallback),
                            std::move(rightCallback));
}

// Yes is the left button and No the right one, so leftCallback runs on Yes and rightCallback on
// No.
void PopupSimple::ShowMessageBoxYesNoTwoButton(const std::string& message,
                                               std::function<void()> leftCallback,
                                               std::function<void()> rightCallback) {
    ShowMessageBoxTwoButton(message, LocalManager::GetStr(kYesButton),
                            LocalManager::GetStr(kNoButton), std::move(leftCallback),
                            std::move(rightCallback));
}

// The item layout has its own message and button label but shares txtTitle and callbackOne with
// the one-button layout, so showing either replaces the callback of the other.
void PopupSimple::ShowMessageBoxItem(const RewardItem& item, const Title& title,
                                     const std::optional<std::string>& message,
                                     const std::optional<std::string>& buttonText,
                                     std::function<void()> callback) {
    SetShown(messageBox, false);
    SetShown(oneButton, false);
    SetShown(twoButtons, false);
    SetShown(itemGet, true);
    SetText(txtTitle, title.value_or(""));
    // Only an absent message brings the default; a message that is present but empty is shown
    // empty.
    SetText(txtItemMessage, message ? *message : LocalManager::GetStr(kDefaultItemMessage));
    SetText(txtItemButtonOne, buttonText.value_or(""));
    callbackOne = std::move(callback);
    if (itemUI)
        itemUI->InitUI(item, kItemScale);
    Open();
    SetDefaultTitleIfAbsent(title);
}

// Passes no button text, which clears the item button's label, and an empty callback, so pressing
// the button only closes the box.
void PopupSimple::ShowMessageBoxItemSimple(const RewardItem& item) {
    ShowMessageBoxItem(item, LocalManager::GetStr(kDefaultTitle),
                       LocalManager::GetStr(kDefaultItemMessage), std::nullopt, nullptr);
}

void PopupSimple::HideMessageBox() {
    Close();
}

void PopupSimple::ButtonClilcked_One() {
    // Closing comes before the callback. If the callback shows the box again, Open then has the
    // last word; closing afterwards would hide the new message.
    Close();
    // A copy: the callback may show the box again with new callbacks.
    if (auto callback = callbackOne)
        callback();
}

void PopupSimple::ButtonClilcked_TwoLeft() {
    Close();
    // Calling the member directly would be wrong if the callback showed a new two-button box: that
    // assigns callbackTwoLeft and would destroy the function while it is still running.
    if (auto callback = callbackTwoLeft)
        callback();
}

void PopupSimple::ButtonClilcked_TwoRight() {
    Close();
    if (auto callback = callbackTwoRight)
        callback();
}

// Open and Close change the object's active state and isActive together, so the flag matches what
// these methods last did.
void PopupSimple::Open() {
    GetGameObject()->SetActive(true);
    isActive = true;
}

void PopupSimple::SetDefaultTitleIfAbsent(const Title& title) {
    // Tests for a missing title, not an empty one: std::nullopt gives the default, while a title
    // of "" stays blank.
    if (!title)
        SetText(txtTitle, LocalManager::GetStr(kDefaultTitle));
}

void PopupSimple::Close() {
    GetGameObject()->SetActive(false);
    isActive = false;
}
