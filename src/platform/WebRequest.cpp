/*
 * Builds web requests, sends each at most once through the installed transport and keeps the
 * outcome. The factories create shared objects and fill in the method, body and form content type.
 * SendWebRequest hands the object itself to the transport, and Finish records how the transfer
 * ended. That moves result_ away from InProgress, which is what makes IsDone true for a waiting
 * routine.
 */
#include "platform/WebRequest.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "platform/CertificateHandler.h"
#include "platform/WebForm.h"
#include "platform/WebTransportModule.h"

namespace platform {

namespace {

// Folds ASCII letters only, so Content-Type equals content-type; names of different lengths are
// unequal.
bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// make_shared needs a public constructor; the factories are the only way in.
struct ConstructibleRequest : WebRequest {
    ConstructibleRequest(std::string method, std::string url)
        : WebRequest(std::move(method), std::move(url)) {}
};

}  // namespace

WebRequest::WebRequest(std::string method, std::string url)
    : method_(std::move(method)), url_(std::move(url)) {}

std::shared_ptr<WebRequest> WebRequest::Create(std::string method, std::string url) {
    return std::make_shared<ConstructibleRequest>(std::move(method), std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return Create("GET", std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::Put(std::string url,
                                            const std::optional<std::string>& body) {
    auto request = Create("PUT", std::move(url));
    request->SetBody(body);
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const WebForm& form) {
    // The form is encoded here, so fields added to it afterwards do not reach the request.
    auto request = Post(std::move(url), form.Encode());
    request->SetRequestHeader("Content-Type", std::string(WebForm::ContentType));
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body) {
    auto request = Create("POST", std::move(url));
    request->SetBody(std::move(body));
    return request;
}

void WebRequest::SetRequestHeader(std::string_view name, std::string value) {
    // Replacing in place keeps a single entry for a name, with the spelling and position of its
    // first use.
    for (auto& [key, existing] : headers_) {
        if (SameName(key, name)) {
            existing = std::move(value);
            return;
        }
    }
    headers_.emplace_back(std::string(name), std::move(value));
}

std::optional<std::string> WebRequest::GetRequestHeader(std::string_view name) const {
    for (const auto& [key, value] : headers_) {
        if (SameName(key, name)) {
            return value;
        }
    }
    return std::nullopt;
}

void WebRequest::SetCertificateHandler(std::shared_ptr<CertificateHandler> handler) {
    certificateHandler_ = std::move(handler);
}

std::shared_ptr<const engine::AsyncOperation> WebRequest::SendWebRequest() {
    if (sent_) {
        throw std::logic_error("a web request is sent only once: " + url_);
    }
    // Set before the transport starts and never cleared, so a failed request cannot be sent again;
    // a retry needs a new object.
    sent_ = true;
    WebTransport* transport = WebTransportModule::Installed();
    if (!transport) {
        Finish(WebRequestResult::ConnectionError, 0, "no web transport is installed", {});
    } else {
        // shared_from_this needs an owning shared_ptr, which the factories provide.
        transport->Start(shared_from_this());
    }
    return shared_from_this();
}

void WebRequest::Finish(WebRequestResult result, long responseCode, std::string error,
                        std::string reply) {
    // The first outcome stands: a success reported after a time-out was recorded changes nothing.
    // InProgress is refused because it would not end the request.
    if (IsDone() || result == WebRequestResult::InProgress) {
        return;
    }
    result_ = result;
    responseCode_ = responseCode;
    error_ = std::move(error);
    reply_ = std::move(reply);
}

}  // namespace platform
