#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CharacterData;
class HomeUIController;
class MailUnit;

/// One mail of the older mail popup: a plain mail with its message and a delete button, or an
/// attachment with its picture, amount and a receive button.
class MailUIUnit : public engine::Component {
    ENGINE_COMPONENT(MailUIUnit)
public:
    static void Reflect(engine::TypeBuilder<MailUIUnit>& builder);

    static constexpr const char* kMailPicture = "UITexture/public/Common_Btn_Mail";

    engine::Ref<engine::Text> msgTitle;               ///< "Title"
    engine::Ref<engine::Text> msgContent;             ///< "Content"
    engine::Ref<engine::GameObject> deleteButton;     ///< "DeleteButton"
    engine::Ref<engine::GameObject> receiveButton;    ///< "ReceiveButton"
    engine::Ref<engine::Image> itemImage;             ///< "ItemImage"
    engine::Ref<engine::GameObject> itemCountCanvas;  ///< "ItemCount"
    engine::Ref<engine::Text> itemCountText;          ///< "ItemCount/Text"
    /// The panel that shows the notices and the received character.
    engine::Ref<HomeUIController> homeController;
    /// The mail's idx.
    int mailIndex = 0;

    /// Fills the row from the mail: title by kind, message or attachment with its amount.
    void SetMailUIUnit(const MailUnit& mail, HomeUIController* controller);
    /// Receives the attachment, unless a unit attachment would take the player past the unit
    /// limit (then only the notice shows).
    void ReceiveMail();
    /// Deletes a plain mail (the same request as a receipt).
    void DeleteMail();
    /// A character came out of the mail: the panel presents it and reopens the mail popup after.
    void newCharacaterCallback(bool isNew, const CharacterData* character);

protected:
    void Awake() override;
    void OnEnable() override;
};
