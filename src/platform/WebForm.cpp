/*
 * Collects form fields in order, storing integers as decimal text, and leaves URL encoding to
 * FormUrlEncode when the body is requested.
 */
#include "platform/WebForm.h"

#include "platform/WebText.h"

namespace platform {

void WebForm::AddField(std::string name, std::string value) {
    fields_.emplace_back(std::move(name), std::move(value));
}

void WebForm::AddField(std::string name, long long value) {
    fields_.emplace_back(std::move(name), std::to_string(value));
}

std::string WebForm::Encode() const {
    return FormUrlEncode(fields_);
}

}  // namespace platform
