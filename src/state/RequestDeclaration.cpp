/*
 * Turns the values that declarations name into request text. A RequestSource yields a
 * RequestValue, whose variant keeps null, integer, decimal and text apart until ToText or
 * PathPiece::Write flattens it.
 */
#include "state/RequestDeclaration.h"

#include <charconv>
#include <stdexcept>

#include "platform/WebRequest.h"
#include "platform/WebText.h"
#include "state/GameData.h"

RequestValue::RequestValue(std::optional<std::string> value) {
    // A missing text leaves the value null, whereas an empty text stays a text; ToText writes both
    // as nothing.
    if (value) {
        value_ = std::move(*value);
    }
}

bool RequestValue::IsNumber() const {
    return std::holds_alternative<std::int64_t>(value_) || std::holds_alternative<float>(value_);
}

std::string RequestValue::ToText() const {
    if (const auto* integer = std::get_if<std::int64_t>(&value_)) {
        return std::to_string(*integer);
    }
    if (const auto* decimal = std::get_if<float>(&value_)) {
        char buffer[64];
        // Fixed format without a precision gives the fewest digits that read back as the same
        // float and no exponent: 1e6f gives "1000000".
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer, *decimal, std::chars_format::fixed);
        return std::string(buffer, end.ptr);
    }
    if (const auto* text = std::get_if<std::string>(&value_)) {
        return *text;
    }
    return {};
}

std::int64_t RequestValue::AsInteger() const {
    if (const auto* integer = std::get_if<std::int64_t>(&value_)) {
        return *integer;
    }
    throw std::logic_error("the request value is not an integer");
}

void RequestContext::ThrowOtherArguments() const {
    throw std::logic_error("request \"" + declaration.name +
                           "\" was not made with the arguments its declaration reads");
}

const std::string& RequestContext::Reply() const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string empty;
    return request ? request->Text() : empty;
}

RequestSource UserId() {
    return [](const RequestContext&) { return RequestValue(GameData::GetInstance()->userId); };
}

std::string PathPiece::Write(const RequestContext& context) const {
    if (const auto* literal = std::get_if<std::string>(&piece_)) {
        return *literal;
    }
    const RequestValue value = std::get<RequestSource>(piece_)(context);
    // Numbers need no encoding; a text is encoded so that "a/b" stays one segment, "a%2Fb".
    return value.IsNumber() ? value.ToText() : platform::PercentEncodePathSegment(value.ToText());
}
