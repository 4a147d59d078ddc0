#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"

namespace platform {

class CertificateHandler;
class WebForm;

/// How a web request ended.
enum class WebRequestResult {
    InProgress,       ///< not sent yet, or still under way
    Success,          ///< a reply arrived with a status below 400
    ConnectionError,  ///< no connection, a refused certificate, a time-out or a stalled transfer
    ProtocolError,    ///< the server answered with a status of 400 or above
    DataProcessingError,  ///< the reply could not be taken in (larger than the configured cap)
};

/// One HTTPS request: what to send, and after the end what came back. It is sent at most once,
/// through the web transport installed on the running engine (WebTransportModule), and is itself
/// the operation a routine waits on: `co_await engine::WaitFor(request->SendWebRequest())`
/// resumes in the routine phase of the first frame whose transport poll saw the transfer end.
class WebRequest : public engine::AsyncOperation, public std::enable_shared_from_this<WebRequest> {
public:
    /// A request with no body (GET, DELETE, or a PUT without bytes).
    static std::shared_ptr<WebRequest> Create(std::string method, std::string url);
    /// A GET of the URL.
    static std::shared_ptr<WebRequest> Get(std::string url);
    /// A PUT of the UTF-8 bytes of `body`; no body bytes at all when it is absent.
    static std::shared_ptr<WebRequest> Put(std::string url, const std::optional<std::string>& body);
    /// A POST of the form's fields, URL-encoded, with the form content type.
    static std::shared_ptr<WebRequest> Post(std::string url, const WebForm& form);
    /// A POST of raw bytes; the caller sets the content type.
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body);

    const std::string& Method() const { return method_; }
    const std::string& Url() const { return url_; }

    /// Adds a request header, or replaces the value of one of the same name (case-insensitive).
    void SetRequestHeader(std::string_view name, std::string value);
    /// The value of a request header set before, if any.
    std::optional<std::string> GetRequestHeader(std::string_view name) const;
    const std::vector<std::pair<std::string, std::string>>& RequestHeaders() const {
        return headers_;
    }

    /// The body bytes; no value means the request carries no body at all.
    void SetBody(std::optional<std::string> body) { body_ = std::move(body); }
    const std::optional<std::string>& Body() const { return body_; }

    /// The certificate check; none means the usual checks of authorities and host name.
    void SetCertificateHandler(std::shared_ptr<CertificateHandler> handler);
    const std::shared_ptr<CertificateHandler>& GetCertificateHandler() const {
        return certificateHandler_;
    }

    /// Starts the transfer and returns the operation to wait on (this request). A second call is
    /// a std::logic_error. Without an installed transport the request ends at once with a
    /// connection error; a waiting routine still resumes only in the next frame.
    std::shared_ptr<const engine::AsyncOperation> SendWebRequest();

    bool IsDone() const override { return result_ != WebRequestResult::InProgress; }
    WebRequestResult Result() const { return result_; }
    /// True after a successful end: no connection error, no error status, no data error.
    bool Succeeded() const { return result_ == WebRequestResult::Success; }
    /// The HTTP status of the reply; 0 when none arrived.
    long ResponseCode() const { return responseCode_; }
    /// Why the request failed; empty after success.
    const std::string& Error() const { return error_; }
    /// The reply body as text (UTF-8 as the server sent it) and as bytes.
    const std::string& Text() const { return reply_; }
    std::span<const std::uint8_t> Data() const {
        return {reinterpret_cast<const std::uint8_t*>(reply_.data()), reply_.size()};
    }

    /// Called once by the transport when the transfer ended; later calls are ignored.
    void Finish(WebRequestResult result, long responseCode, std::string error, std::string reply);

protected:
    WebRequest(std::string method, std::string url);

private:
    std::string method_;
    std::string url_;
    std::vector<std::pair<std::string, std::string>> headers_;
    std::optional<std::string> body_;
    std::shared_ptr<CertificateHandler> certificateHandler_;
    bool sent_ = false;
    WebRequestResult result_ = WebRequestResult::InProgress;
    long responseCode_ = 0;
    std::string error_;
    std::string reply_;
};

}  // namespace platform
