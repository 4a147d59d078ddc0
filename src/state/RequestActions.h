#pragma once

// The pieces request declarations share: reply actions (reading a reply into a record, writing
// the fields of GameData), the value the battle adds to its reports and the re-reads a routine
// starts after a change. A family of requests names these in its declarations.
//
// Every reply reader is a function over the reply text alone that never throws: it reads into a
// fresh record and answers nothing for a reply of the wrong shape or no reply at all, so GameData
// is written only with a whole record (ReadRecord and the text helpers: state/ReplyText.h).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "enums/ModeEnums.h"
#include "state/GameData.h"
#include "state/ReplyText.h"
#include "state/RequestDeclaration.h"

/// Copies the request's text field `argument` (a text, or null) into a text field of GameData.
template <class R>
ReplyAction StoreArgument(std::optional<std::string> GameData::*field,
                          std::optional<std::string> R::*argument) {
    return [field, argument](RequestContext& context) {
        GameData::GetInstance()->*field = context.Arguments<R>().*argument;
        return true;
    };
}

/// The reply as a positive decimal integer (blanks and a plus sign allowed, leading zeros
/// dropped); nothing for 0, a negative number or a reply that is no integer.
std::optional<std::int64_t> ReadPositiveInteger(std::string_view reply);

/// Writes the reply's positive integer (ReadPositiveInteger) into a text field of GameData as
/// decimal text written anew ("+007" gives "7"); any other reply writes null. False then.
ReplyAction StoreReplyId(std::optional<std::string> GameData::*field);

/// Reads the reply with `reader` and hands what it read to `apply` with GameData; the action's
/// result is apply's. A reply the reader refuses is false, and apply is not called.
template <class T>
ReplyAction ApplyReply(std::optional<T> (*reader)(std::string_view),
                       std::function<bool(GameData&, T&)> apply) {
    return [reader, apply = std::move(apply)](RequestContext& context) {
        std::optional<T> read = reader(context.Reply());
        return read && apply(*GameData::GetInstance(), *read);
    };
}

/// Reads the reply as record T (ReadRecord) and hands it to `apply` with GameData.
template <class T>
ReplyAction ReadReply(std::string wrapKey, std::function<bool(GameData&, T&)> apply) {
    return [wrapKey = std::move(wrapKey), apply = std::move(apply)](RequestContext& context) {
        std::optional<T> record = ReadRecord<T>(wrapKey, context.Reply());
        return record && apply(*GameData::GetInstance(), *record);
    };
}

/// True when `reader` (a reply reader: text to an optional record) reads the reply; stores
/// nothing. For completions whose flag also says that the reply has the expected shape.
template <class Reader>
ReplyAction ReplyReads(Reader reader) {
    return [reader](RequestContext& context) { return reader(context.Reply()).has_value(); };
}

/// Reads the reply with `reader` into the context's record (for a record completion); false,
/// with the record left empty, when it does not read.
template <class Reader>
ReplyAction KeepReply(Reader reader) {
    return [reader](RequestContext& context) {
        auto record = reader(context.Reply());
        if (!record) {
            return false;
        }
        context.record = std::move(*record);
        return true;
    };
}

/// The battle's kill bonus of a friendly hero's buff (BattleManager::HeroBuffKillBouns) as it is
/// when the routine starts: the "heroPassiveBonus" of the result reports.
RequestSource HeroPassiveBonus();

/// A money re-read (GameData::GetMoneyInfoFromServer) with no callback.
FollowUp MoneyReread();
/// A money re-read whose callback is the lobby's top-bar refresh (UIManager::ResetTopUI), when a
/// lobby is loaded then.
FollowUp MoneyRereadWithTopBar();
/// A full inventory re-read (StageRequests::GetInventoryAllFromServer) with no callback.
FollowUp InventoryReread();
/// A one-deck inventory re-read (StageRequests::GetInventoryFromServer) with no callback.
FollowUp DeckReread(ZUG::eDeckIndex deck);

/// The lobby's top-bar refresh as a money re-read's callback: UIManager::ResetTopUI of the loaded
/// lobby, nothing outside it.
FlagCallback TopBarRefresh();
/// Opens the loaded lobby's hero upgrade screen for the first hero of the group in the character
/// table; nothing outside the lobby or when the table has no hero of the group.
void OpenHeroUpgradeOfGroup(int unitGroup);
