#pragma once

// The reply actions request declarations share: reading a reply into a record and writing the
// fields of GameData. A family of requests names these in its declarations' onSuccess lists.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/JsonRecord.h"
#include "state/GameData.h"
#include "state/RequestDeclaration.h"

/// Copies argument `index` (a text, or null) into a text field of GameData.
ReplyAction StoreArgument(std::optional<std::string> GameData::*field, std::size_t index);

/// Reads the whole reply as a decimal integer (blanks and one sign allowed) and writes it into a
/// text field of GameData as decimal text written anew ("+007" gives "7"); 0, or a reply that is
/// no integer, writes null. False when the reply is no integer.
ReplyAction StoreReplyId(std::optional<std::string> GameData::*field);

/// Reads the reply as record T (first wrapped under `wrapKey` when that is not empty, for a bare
/// array reply) and hands it to `apply` with GameData; the action's result is apply's. A reply
/// that does not read as T is false, and apply is not called.
template <class T>
ReplyAction ReadReply(std::string wrapKey, std::function<bool(GameData&, T&)> apply) {
    return [wrapKey = std::move(wrapKey), apply = std::move(apply)](RequestContext& context) {
        T record;
        try {
            record =
                wrapKey.empty()
                    ? platform::JsonToRecord<T>(context.Reply())
                    : platform::JsonToRecord<T>(platform::WrapJsonArray(wrapKey, context.Reply()));
        } catch (const platform::JsonError&) {
            return false;
        }
        return apply(*GameData::GetInstance(), record);
    };
}
