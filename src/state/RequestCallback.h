#pragma once

#include <any>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

namespace platform {
class WebRequest;
}
class CharacterData;
class MissionData;
class ShopItem;

/// The finished request a server request's callback receives (its result, status and reply
/// text); empty when nothing was sent.
using WebRequestPtr = std::shared_ptr<platform::WebRequest>;
/// The callback that receives the finished request alone and reads the reply itself.
using PlainCallback = std::function<void(const WebRequestPtr& request)>;
/// The callback that receives the finished request and a success flag (whose exact meaning each
/// request gives).
using FlagCallback = std::function<void(const WebRequestPtr& request, bool flag)>;
/// The callback that receives the finished request and a result code.
using ResultCodeCallback = std::function<void(const WebRequestPtr& request, int resultCode)>;
/// Called by an item grant when a new unit arrives: true and the unit's character row.
using NewCharacterCallback = std::function<void(bool isNew, const CharacterData* character)>;
/// The callback that receives the finished request and two flags (whose meanings each request
/// gives).
using TwoFlagCallback = std::function<void(const WebRequestPtr& request, bool first, bool second)>;
/// The callback that receives the finished request and the record its routine read from the
/// reply; the record is empty when the transfer failed or the reply did not read.
using RecordCallback = std::function<void(const WebRequestPtr& request, const std::any& record)>;

/// A record callback that hands `typed` the record as a T, or nullptr when there is none; an
/// empty `typed` gives an empty (null) callback.
template <class T>
RecordCallback RecordCallbackOf(std::function<void(const WebRequestPtr&, const T*)> typed) {
    if (!typed) {
        return {};
    }
    return [typed = std::move(typed)](const WebRequestPtr& request, const std::any& record) {
        typed(request, std::any_cast<T>(&record));
    };
}

/// A routine's callback, one of the shapes above; it must fit the declaration's completion kind.
/// An empty function is a null callback: skipped, while the request is sent all the same.
using RequestCallback =
    std::variant<PlainCallback, FlagCallback, ResultCodeCallback, TwoFlagCallback, RecordCallback>;

/// The routine's callback for `request` (a family's request struct): its `Callback` itself when
/// that is one of the shapes above, otherwise what the request's static
/// `RoutineCallback(callback, request)` makes of it.
template <class Request>
RequestCallback RoutineCallbackOf(typename Request::Callback callback, const Request& request) {
    if constexpr (requires(typename Request::Callback c, const Request& r) {
                      Request::RoutineCallback(std::move(c), r);
                  }) {
        return Request::RoutineCallback(std::move(callback), request);
    } else {
        return RequestCallback(std::move(callback));
    }
}

/// The callback of the daily-mission request: the finished request and the missions read from
/// the reply, or nullptr when the transfer failed or the reply did not read.
using MissionCallback = std::function<void(const WebRequestPtr& request, const MissionData* data)>;
/// The callback of the static shop-row purchase: the finished request and the row it bought.
using PurchaseItemCallback =
    std::function<void(const WebRequestPtr& request, const ShopItem& item)>;
