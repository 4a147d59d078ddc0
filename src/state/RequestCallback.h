#pragma once

#include <functional>
#include <memory>

namespace platform {
class WebRequest;
}
class CharacterData;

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
