#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/MailActionResultType.h"
#include "state/MailUnit.h"

class CharacterData;

/// One mail of the mailbox: its title by mail type, its text, the time left until it expires,
/// the attachment and the button that receives it. A row is bound again to another mail when
/// the list changes under it.
class PostItem : public engine::Component {
    ENGINE_COMPONENT(PostItem)
public:
    static void Reflect(engine::TypeBuilder<PostItem>& builder);

    /// The longer side of an attachment icon.
    static constexpr float kIconSide = 65.0f;

    engine::Ref<engine::Text> _titleText;        ///< "Title"
    engine::Ref<engine::Text> _descText;         ///< "Desc"
    engine::Ref<engine::Text> _rewardCountText;  ///< "Reward/Count"
    engine::Ref<engine::Image> _rewardImage;     ///< "Reward/Icon"
    engine::Ref<engine::Button> _recieveBtn;     ///< "ReceiveBtn"
    engine::Ref<engine::GameObject> _rewardObj;  ///< "Reward", the attachment part
    engine::Ref<engine::Text> _remainDateText;   ///< "RemainDate"
    engine::Ref<engine::GameObject> _newObj;     ///< "New" (not used)

    /// The mail shown.
    MailUnit _mData;
    int _mailIdx = 0;
    /// A receipt of this row is under way: further presses are ignored.
    bool _clickedBtn = false;
    /// Shows a received character (the mailbox's received-character panel).
    std::function<void(const CharacterData*)> _act;

    /// Binds the row to a mail; the row's press lock is released.
    void SetUI(const MailUnit& mData, std::function<void(const CharacterData*)> act);
    /// The days (or, within a day, the hours) until the mail expires.
    void SetRemainText(const MailUnit& mData);
    /// Fits the icon: its longer side 65, the other in proportion.
    void ImageSizeSet(engine::Image& img);
    /// Receives the mail: one receipt per row until the receipt and the list reload it starts
    /// have answered.
    void ClickReceiveBtn();
    /// A character of the mail was registered (`isNew` when the server took it in).
    void ReceiveCallback(bool isNew, const CharacterData* targetCharacter);
    /// The receipt ended: the lock is released at once when it failed or when no list reload
    /// follows (attachment kind 7); otherwise the reload binds the row again.
    void ReceiptFinished(MailActionResultType result);

    /// The title key of a mail type.
    static const char* TitleKey(int mailType);
    /// A count as the mailbox writes it: thousands groups, and from 1,000,000 on in thousands
    /// with "K" ("1,500K").
    static std::string CountText(std::int64_t count);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    std::shared_ptr<engine::Sprite> templateIcon_;
};
