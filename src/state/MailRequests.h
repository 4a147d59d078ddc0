#pragma once

#include <optional>
#include <string_view>

#include "state/GameNetwork.h"
#include "state/MailActionResultType.h"
#include "state/MailList.h"
#include "state/MailUnit.h"
#include "state/RequestCallback.h"
#include "state/RequestDeclaration.h"

/// The mail requests, one struct each (its arguments, its callback type and its declaration,
/// started with GameData::Send; the receipt through GameData::ReceiveMail), and the readers of
/// the replies these routines read themselves. Each reader is a function of the reply text alone
/// that never throws and answers nothing for a reply of the wrong shape or none.
struct MailRequests {
    /// GET "mail/list/"{userId}; parsed: true when a list was read; it replaces GameData's
    /// mailList without the mails whose item code the item table lacks.
    /// Requires a user id: without one GameData::Send answers false and sends nothing.
    struct RequestGetMailList {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };
    /// The name GameData's callers give RequestGetMailList.
    using GetMailListFromServer = RequestGetMailList;

    /// GET "mail/count/"{userId}; parsed: true when a non-empty reply read as MailCount went to
    /// GameData's mailCount.
    struct RequestGetMailCount {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };
    /// The name GameData's callers give RequestGetMailCount.
    using GetMailCountFromServer = RequestGetMailCount;

    /// GET "mail/attach/"{mailIndex}"-"{userId}, or nothing without a mail (SendFail, no
    /// request). A failed transfer turns the loading overlay off (RecieveFail). On success the
    /// attachment is granted by its kind (RecieveWrongItem when an item grant refuses, otherwise
    /// Success), the receive-all queue advances or ends, and the money, inventory and mail
    /// screen refresh; then the callback gets the request and the result.
    struct RequestReceiveMail {
        int mailIndex = 0;
        std::optional<MailUnit> mUnit{};
        NewCharacterCallback newCharacterCallback{};
        using Callback = MailResultCallback;
        static const RequestDeclaration declaration;
        /// The routine's result-code callback: `callback` with the code as a mail result
        /// (nothing for none).
        static RequestCallback RoutineCallback(MailResultCallback callback,
                                               const RequestReceiveMail& request);
    };

    /// The mail-list reply (a bare array), every mail as sent.
    static std::optional<MailList> ReadMailList(std::string_view reply);
    /// The mail-count reply: a non-empty reply that reads as the count object.
    static std::optional<GameNetwork::MailCount> ReadMailCount(std::string_view reply);
    /// The list without the mails whose item code the item table lacks (all of them without an
    /// item table), in list order, with no index built yet.
    static MailList WithoutUnknownItems(const MailList& list);
};
