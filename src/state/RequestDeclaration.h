#pragma once

// Requests as data. Every game-server request is one entry of its family
// (state/<Family>Requests.h): a struct named after the request that holds its arguments as named
// fields, names its callback type and carries its RequestDeclaration: its method, the pieces of its
// path, the fields of its body, its completion kind, what it does with a successful reply (read it
// into a record, write GameData) and the follow-up requests it starts. One generic routine
// (RequestRoutine) runs every declaration; GameNetwork::Create makes the routine of a request and
// GameData::Send starts it:
//
//   struct UpdatePurchaseIngame {
//       int itemCode = 0;
//       int itemCount = 0;
//       using Callback = PlainCallback;
//       static const RequestDeclaration declaration;
//   };
//   const RequestDeclaration ShopRequests::UpdatePurchaseIngame::declaration{
//       .name = "UpdatePurchaseIngame",
//       .method = RequestMethod::Post,
//       .path = {"shop/purchase/ingame/", UserId()},
//       .body = {{"itemCode", Field(&UpdatePurchaseIngame::itemCode)},
//                {"itemCount", Field(&UpdatePurchaseIngame::itemCount)}},
//   };
//
// The declaration's sources name the request's fields (Field); they are read in the routine's
// first step, the frame in which it is started.

#include <any>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace platform {
class WebRequest;
}

/// One value a routine writes into its path or body, read in its first step from the request's
/// fields or the client's state: a null text, an integer (32 or 64 bits), a single-precision
/// decimal or a text.
class RequestValue {
public:
    RequestValue() = default;
    RequestValue(std::nullopt_t) {}
    template <std::integral I>
    RequestValue(I value) : value_(static_cast<std::int64_t>(value)) {}
    RequestValue(float value) : value_(value) {}
    RequestValue(std::string value) : value_(std::move(value)) {}
    RequestValue(const char* value) : value_(std::string(value)) {}
    RequestValue(std::optional<std::string> value);

    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool IsNumber() const;
    /// The value as request text: an integer in plain decimal with a leading minus sign when
    /// negative, a decimal in its shortest plain form with a point ("1", "0.5"), a text as it
    /// stands, the empty text for null.
    std::string ToText() const;
    /// The integer; any other kind is a std::logic_error.
    std::int64_t AsInteger() const;

private:
    std::variant<std::monostate, std::int64_t, float, std::string> value_;
};

struct RequestDeclaration;

/// What a running routine knows, handed to the declaration's functions.
struct RequestContext {
    const RequestDeclaration& declaration;
    /// The request the routine was made with (its family's struct, holding the arguments).
    const std::any& arguments;
    /// The request, once the first step built it.
    std::shared_ptr<platform::WebRequest> request;
    /// The code a result-code completion passes: `resultCodes.failed` once the request is built,
    /// `resultCodes.unsent` when nothing is sent; the declaration's actions set their own.
    int resultCode = 0;
    /// The record a record completion passes; the declaration's actions set it (empty: none).
    std::any record{};

    /// The request as its struct R; a routine made with another request (or none) is a
    /// std::logic_error.
    template <class R>
    const R& Arguments() const {
        if (const R* held = std::any_cast<R>(&arguments)) {
            return *held;
        }
        ThrowOtherArguments();
    }
    /// The reply text (empty before the end).
    const std::string& Reply() const;

private:
    [[noreturn]] void ThrowOtherArguments() const;
};

/// Where a path piece or body value comes from.
using RequestSource = std::function<RequestValue(const RequestContext&)>;

/// The field `member` of the request (struct R) the routine was made with, written as its value;
/// an enumeration as its number.
template <class R, class V>
RequestSource Field(V R::*member) {
    return [member](const RequestContext& context) {
        const V& value = context.Arguments<R>().*member;
        if constexpr (std::is_enum_v<V>) {
            return RequestValue(static_cast<std::int64_t>(value));
        } else {
            return RequestValue(value);
        }
    };
}

/// GameData's userId when the first step runs; null (an empty path segment) when there is none.
RequestSource UserId();

enum class RequestMethod { Get, Put, Post };

/// One piece of a path: literal text, or a value written as decimal text (numbers) or as one
/// percent-encoded path segment (texts; null gives nothing).
class PathPiece {
public:
    PathPiece(const char* literal) : piece_(std::string(literal)) {}
    PathPiece(RequestSource value) : piece_(std::move(value)) {}
    std::string Write(const RequestContext& context) const;
    /// The literal text of a literal piece; nullptr for a value (the local server routes by it).
    const std::string* Literal() const { return std::get_if<std::string>(&piece_); }

private:
    std::variant<std::string, RequestSource> piece_;
};

/// How a PUT body writes a value: inside double quotes with JSON escaping, or bare.
enum class BodyValue { Text, Number };

/// One body field. In a PUT it is a member of the JSON object (in declaration order, no spaces);
/// in a POST a form field (its kind is then not used: a number is added as its decimal text).
struct BodyField {
    std::string key;
    RequestSource value{};
    BodyValue kind = BodyValue::Text;
};

/// What the callback receives besides the finished request.
enum class Completion {
    Plain,       ///< the request alone
    Ok,          ///< and a flag: the transfer succeeded
    ReplyOne,    ///< and a flag: the transfer succeeded and the reply is exactly "1"
    Parsed,      ///< and a flag: the transfer succeeded and every onSuccess action said true
    ResultCode,  ///< and the context's result code
    TwoFlags,    ///< and two flags: the transfer succeeded with a reply text that is not empty;
                 ///< the transfer succeeded and the reply is exactly "1"
    Record,      ///< and the context's record (empty when the transfer failed)
};

/// Reads a successful reply or writes GameData; true when its part of the reading succeeded
/// (the parsed flag is true only when every action says so). A reply of the wrong shape is a
/// false, never an exception.
using ReplyAction = std::function<bool(RequestContext&)>;
/// A request of its own started after a successful transfer, before the callback runs; also the
/// shape of the work a failed transfer does.
using FollowUp = std::function<void(RequestContext&)>;

/// The codes a result-code completion passes when the routine's actions did not set one.
struct ResultCodes {
    /// Nothing was sent (`sendWhen` said no).
    int unsent = 0;
    /// The transfer failed, or an action threw. A successful transfer's actions start from it
    /// and set their own.
    int failed = 0;
};

/// One game-server request routine, as data.
struct RequestDeclaration {
    /// The request's name (its struct's), also the routine's name on the runner.
    std::string name{};
    RequestMethod method = RequestMethod::Get;
    /// Appended to GameNetwork's serverURL as read in the first step.
    std::vector<PathPiece> path{};
    /// PUT: the members of the JSON object (none: the PUT carries no body bytes); POST: the form
    /// fields; GET: none.
    std::vector<BodyField> body{};
    /// A PUT body that is not one flat object; when set it replaces `body` (no value: no bytes).
    std::function<std::optional<std::string>(const RequestContext&)> bodyText{};
    /// Asked in the first step, before anything is built; when set and it answers false nothing
    /// is sent: the routine ends in that step and its callback runs at once with no request (the
    /// flag false, the code `resultCodes.unsent`). Neither the actions nor the failure work run.
    std::function<bool(const RequestContext&)> sendWhen{};
    Completion completion = Completion::Plain;
    /// The codes of a result-code completion when no action set one.
    ResultCodes resultCodes{};
    /// Run in order after a successful transfer.
    std::vector<ReplyAction> onSuccess{};
    /// Started in order after the actions of a successful transfer, before the callback.
    std::vector<FollowUp> followUps{};
    /// Run in order after a failed transfer, before the callback.
    std::vector<FollowUp> onFailure{};
    /// GameData::Send refuses to start the request while GameData has no user id: it answers
    /// false, sends nothing and never calls the callback. (GameNetwork::Create does not ask.)
    bool requiresUserId = false;
};
