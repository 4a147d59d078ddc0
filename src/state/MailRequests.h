#pragma once

#include <optional>
#include <string_view>

#include "state/GameNetwork.h"
#include "state/MailList.h"
#include "state/RequestDeclaration.h"

/// The mail requests: their declarations, run by GameNetwork's starters of the same names, and
/// the readers of the replies these routines read themselves. Each reader is a function of the
/// reply text alone that never throws and answers nothing for a reply of the wrong shape or none.
struct MailRequests {
    static const RequestDeclaration GetMailList;
    static const RequestDeclaration GetMailCount;
    static const RequestDeclaration ReceiveMail;

    /// The mail-list reply (a bare array), every mail as sent.
    static std::optional<MailList> ReadMailList(std::string_view reply);
    /// The mail-count reply: a non-empty reply that reads as the count object.
    static std::optional<GameNetwork::MailCount> ReadMailCount(std::string_view reply);
    /// The list without the mails whose item code the item table lacks (all of them without an
    /// item table), in list order, with no index built yet.
    static MailList WithoutUnknownItems(const MailList& list);
};
