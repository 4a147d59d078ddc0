#include "state/RequestActions.h"

#include "platform/Format.h"

ReplyAction StoreArgument(std::optional<std::string> GameData::*field, std::size_t index) {
    return [field, index](RequestContext& context) {
        GameData::GetInstance()->*field = context.Argument(index).ToOptionalText();
        return true;
    };
}

ReplyAction StoreReplyId(std::optional<std::string> GameData::*field) {
    return [field](RequestContext& context) {
        const auto id = platform::ParseInt64(context.Reply());
        GameData::GetInstance()->*field =
            id && *id != 0 ? std::optional<std::string>(std::to_string(*id)) : std::nullopt;
        return id.has_value();
    };
}
