/*
 * Runs web requests concurrently on one libcurl multi handle, without blocking. Start configures
 * an easy handle for a request and adds it to the set; each Poll moves the transfers on, and End
 * turns a finished one into a single Finish call with result, status, error and reply. The libcurl
 * callbacks leave flags in the Transfer record, from which End tells why a transfer was cut off. A
 * request with a certificate handler has OpenSSL's verification replaced by that handler. Nothing
 * here locks, so calls on one transport must not overlap.
 */
#include "platform/CurlTransport.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/BuildSettings.h"
#include "platform/CertificateHandler.h"
#include "platform/Format.h"
#include "platform/WebRequest.h"

namespace platform {

namespace {

// An absent key gives the fallback, but a present one must parse and be above zero: "0" and "-5"
// throw instead of falling back.
long PositiveSetting(const BuildSettings& settings, std::string_view key, long fallback) {
    if (!settings.Has(key)) {
        return fallback;
    }
    const auto value = ParseInt64(settings.GetString(key));
    if (!value || *value <= 0) {
        throw BuildSettingsError("build setting \"" + std::string(key) +
                                 "\" must be a positive number");
    }
    return static_cast<long>(*value);
}

void InitCurlOnce() {
    static std::once_flag once;
    // If the initialisation throws, call_once leaves the flag unset, and the next transport tries
    // again.
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            throw std::runtime_error("libcurl could not be initialised");
        }
    });
}

// The handler of a pinned connection lives as long as the connection's SSL context: the context
// owns a copy of the shared pointer in its extra data, released when libcurl frees the context.
using HandlerHolder = std::shared_ptr<CertificateHandler>;

// OpenSSL calls this for each context freed after the index is registered, including those without
// a holder; the pointer is then null and delete does nothing.
void FreeHolder(void*, void* pointer, CRYPTO_EX_DATA*, int, long, void*) {
    delete static_cast<HandlerHolder*>(pointer);
}

int HolderIndex() {
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, &FreeHolder);
    return index;
}

// Replaces OpenSSL's whole chain verification: only the handler's word on the leaf counts.
int VerifyWithHandler(X509_STORE_CTX* store, void* argument) {
    auto* holder = static_cast<HandlerHolder*>(argument);
    X509* leaf = X509_STORE_CTX_get0_cert(store);
    bool accepted = false;
    if (leaf && holder && *holder) {
        unsigned char* der = nullptr;
        // With der null, i2d_X509 allocates the buffer itself, which makes the OPENSSL_free below
        // necessary; a negative length means that encoding failed.
        const int length = i2d_X509(leaf, &der);
        if (length > 0) {
            // OpenSSL and libcurl are C code, so an exception from the handler must stop here
            // instead of unwinding through them.
            try {
                accepted = (*holder)->ValidateCertificate(
                    std::span<const std::uint8_t>(der, static_cast<std::size_t>(length)));
            } catch (...) {
                accepted = false;  // a failing check never lets the server in
            }
        }
        OPENSSL_free(der);
    }
    X509_STORE_CTX_set_error(store, accepted ? X509_V_OK : X509_V_ERR_APPLICATION_VERIFICATION);
    return accepted ? 1 : 0;
}

// libcurl runs this with the new SSL context before the handshake. A return other than CURLE_OK
// ends the connection attempt.
CURLcode InstallHandler(CURL*, void* sslContext, void* userData) {
    auto* context = static_cast<SSL_CTX*>(sslContext);
    const auto* request = static_cast<const WebRequest*>(userData);
    const int index = HolderIndex();
    if (index < 0) {
        return CURLE_SSL_CERTPROBLEM;
    }
    delete static_cast<HandlerHolder*>(SSL_CTX_get_ex_data(context, index));
    // The context needs its own copy, since a pooled connection can outlive the request that
    // opened it.
    auto* holder = new HandlerHolder(request->GetCertificateHandler());
    SSL_CTX_set_ex_data(context, index, holder);
    // Peer verification on, so that a refusal aborts the handshake.
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_cert_verify_callback(context, &VerifyWithHandler, holder);
    // A renegotiation would present a certificate the handler never saw.
    SSL_CTX_set_options(context, SSL_OP_NO_RENEGOTIATION);
    return CURLE_OK;
}

// One request under way, with the memory its easy handle points into: error buffer, header list,
// reply and flags. It lives behind a unique_ptr so that these addresses stay fixed when the map
// grows or ownership moves.
struct Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string reply;
    std::size_t maxReplyBytes = 0;
    bool tooLarge = false;
    std::chrono::milliseconds stallTimeout{0};
    // Starts at -1 so that the first progress call, with 0 bytes moved, counts as a change and
    // starts the stall clock.
    curl_off_t bytesMoved = -1;
    std::chrono::steady_clock::time_point lastMove;
    bool stalled = false;
    std::chrono::steady_clock::time_point deadline;
    bool overdue = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The easy handle goes first, because it refers to the header list; the request and its
        // body are released after this block, as members.
        if (easy) {
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headers);
    }
};

std::size_t WriteReply(char* data, std::size_t size, std::size_t count, void* userData) {
    auto* transfer = static_cast<Transfer*>(userData);
    const std::size_t bytes = size * count;
    // With a limit of 100 and 90 bytes held, a piece of 10 fits and one of 11 aborts. The whole
    // piece is refused, so the reply never passes the limit.
    if (transfer->reply.size() + bytes > transfer->maxReplyBytes) {
        transfer->tooLarge = true;
        return 0;  // aborts the transfer
    }
    transfer->reply.append(data, bytes);
    return bytes;
}

// Called on every poll: a transfer whose byte counts stand still for the stall time, or that is
// still under way at its deadline, is aborted.
int WatchProgress(void* userData, curl_off_t downloadTotal, curl_off_t downloaded,
                  curl_off_t uploadTotal, curl_off_t uploaded) {
    static_cast<void>(downloadTotal);
    static_cast<void>(uploadTotal);
    auto* transfer = static_cast<Transfer*>(userData);
    const auto now = std::chrono::steady_clock::now();
    // The deadline comes before the movement check, so a slow trickle of data cannot keep a
    // transfer alive past it.
    if (now >= transfer->deadline) {
        transfer->overdue = true;
        return 1;  // aborts the transfer
    }
    const curl_off_t moved = downloaded + uploaded;
    if (moved != transfer->bytesMoved) {
        transfer->bytesMoved = moved;
        transfer->lastMove = now;
        return 0;
    }
    if (now - transfer->lastMove >= transfer->stallTimeout) {
        transfer->stalled = true;
        return 1;  // aborts the transfer
    }
    return 0;
}

// The transfer deadline, at most a year so that no clock arithmetic can overflow.
std::chrono::milliseconds TransferTimeout(const WebTransportLimits& limits) {
    constexpr long kYear = 365L * 24 * 3600 * 1000;
    return std::chrono::milliseconds(std::min(limits.transferTimeoutMs, kYear));
}

// Whether the URL's scheme is https (a scheme is compared without case).
bool IsHttpsUrl(std::string_view url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() < scheme.size()) {
        return false;
    }
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        const char c = url[i];
        if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != scheme[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

WebTransportLimits WebTransportLimits::FromSettings(const BuildSettings& settings) {
    WebTransportLimits limits;
    limits.connectTimeoutMs =
        PositiveSetting(settings, "httpConnectTimeoutMs", limits.connectTimeoutMs);
    limits.stallTimeoutMs = PositiveSetting(settings, "httpStallTimeoutMs", limits.stallTimeoutMs);
    limits.transferTimeoutMs =
        PositiveSetting(settings, "httpTransferTimeoutMs", limits.transferTimeoutMs);
    limits.maxReplyBytes = static_cast<std::size_t>(
        PositiveSetting(settings, "httpMaxReplyBytes", static_cast<long>(limits.maxReplyBytes)));
    return limits;
}

struct CurlTransport::Impl {
    WebTransportLimits limits;
    std::string trustedAuthorities;
    CURLM* multi = nullptr;
    // Keyed by the easy handle, by which a completion message finds its record.
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;

    void Configure(Transfer& t) const;
    void End(CURL* easy, CURLcode code);
};

CurlTransport::CurlTransport(WebTransportLimits limits) : impl_(std::make_unique<Impl>()) {
    InitCurlOnce();
    impl_->limits = limits;
    impl_->multi = curl_multi_init();
    if (!impl_->multi) {
        throw std::runtime_error("libcurl could not create a transfer set");
    }
    curl_multi_setopt(impl_->multi, CURLMOPT_PIPELINING, CURLPIPE_MULTIPLEX);
    // A fixed pool: by default its size follows the transfers in flight, so finishing a batch
    // closes connections that the next batch would have reused.
    curl_multi_setopt(impl_->multi, CURLMOPT_MAXCONNECTS, 32L);
}

CurlTransport::~CurlTransport() {
    // Each request still gets its Finish call. Finish must not start another transfer here, as
    // that would insert into the map being walked.
    for (auto& [easy, transfer] : impl_->transfers) {
        curl_multi_remove_handle(impl_->multi, easy);
        transfer->request->Finish(WebRequestResult::ConnectionError, 0,
                                  "the web transport was shut down", {});
    }
    // Easy handles are freed after leaving the set and before the set itself, the order libcurl
    // requires.
    impl_->transfers.clear();
    curl_multi_cleanup(impl_->multi);
}

void CurlTransport::SetTrustedAuthorities(std::string pemFile) {
    // Read when a transfer is configured, so it applies to requests started later; an empty value
    // keeps libcurl's default authorities.
    impl_->trustedAuthorities = std::move(pemFile);
}

std::size_t CurlTransport::ActiveTransfers() const {
    return impl_->transfers.size();
}

void CurlTransport::Impl::Configure(Transfer& t) const {
    CURL* e = t.easy;
    const WebRequest& request = *t.request;
    curl_easy_setopt(e, CURLOPT_URL, request.Url().c_str());
    // A pinned request never speaks in clear text, whatever libcurl would make of its URL.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR,
                     request.GetCertificateHandler() ? "https" : "https,http");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_2TLS));
    // Wait for a connection that may multiplex rather than open one per transfer.
    curl_easy_setopt(e, CURLOPT_PIPEWAIT, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    // The deadline is watched with the progress; libcurl's own timer, a second later (its clock
    // is not ours), holds it in any phase that reports no progress.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, TransferTimeout(limits).count() + 1000);
    // Progress reports are off by default; without this WatchProgress would not run.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &WatchProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
    // Refuses at once a reply whose announced length is too large; WriteReply covers those that
    // announce none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxReplyBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteReply);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);

    if (request.Method() == "GET") {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, request.Method().c_str());
    }
    if (const auto& body = request.Body()) {
        // libcurl does not copy the POSTFIELDS bytes; they stay valid because the Transfer holds
        // the request. The explicit size lets a body contain zero bytes.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, body->data());
        if (!request.GetRequestHeader("Content-Type")) {
            // libcurl would otherwise label the bytes as a form.
            t.headers = curl_slist_append(t.headers, "Content-Type:");
        }
    }
    // A name with nothing after the colon removes a header: libcurl then does not announce larger
    // bodies with Expect and wait for the server's go-ahead.
    t.headers = curl_slist_append(t.headers, "Expect:");
    for (const auto& [name, value] : request.RequestHeaders()) {
        // "X-Id" with "7" gives "X-Id: 7". An empty value needs "X-Id;", since "X-Id:" would
        // remove the header.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        t.headers = curl_slist_append(t.headers, line.c_str());
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);

    if (request.GetCertificateHandler()) {
        // libcurl's own checks are switched off; InstallHandler turns peer verification back on in
        // the SSL context, with the handler as judge.
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 0L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 0L);
        // A resumed TLS session skips the certificate, and the handler would not be asked.
        curl_easy_setopt(e, CURLOPT_SSL_SESSIONID_CACHE, 0L);
        curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, &InstallHandler);
        curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, t.request.get());
    } else {
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!trustedAuthorities.empty()) {
            curl_easy_setopt(e, CURLOPT_CAINFO, trustedAuthorities.c_str());
            curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
        }
    }
}

void CurlTransport::Start(std::shared_ptr<WebRequest> request) {
    // Finish runs inside Start on each failure path, so a request can be over before Start
    // returns.
    if (request->GetCertificateHandler() && !IsHttpsUrl(request->Url())) {
        // Its handler is a TLS check: without TLS it would never be asked.
        request->Finish(WebRequestResult::ConnectionError, 0,
                        "a request with a certificate handler needs an https URL", {});
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->maxReplyBytes = impl_->limits.maxReplyBytes;
    transfer->stallTimeout = std::chrono::milliseconds(impl_->limits.stallTimeoutMs);
    transfer->lastMove = std::chrono::steady_clock::now();
    transfer->deadline = transfer->lastMove + TransferTimeout(impl_->limits);
    transfer->easy = curl_easy_init();
    if (!transfer->easy) {
        transfer->request->Finish(WebRequestResult::ConnectionError, 0,
                                  "libcurl could not create a transfer", {});
        return;
    }
    impl_->Configure(*transfer);
    // Adding just registers the transfer; Poll does the network work. On failure the unique_ptr
    // frees the easy handle on return.
    const CURLMcode added = curl_multi_add_handle(impl_->multi, transfer->easy);
    if (added != CURLM_OK) {
        transfer->request->Finish(WebRequestResult::ConnectionError, 0, curl_multi_strerror(added),
                                  {});
        return;
    }
    CURL* easy = transfer->easy;
    impl_->transfers.emplace(easy, std::move(transfer));
}

void CurlTransport::Impl::End(CURL* easy, CURLcode code) {
    const auto it = transfers.find(easy);
    if (it == transfers.end()) {
        return;
    }
    // Taken out of the map before Finish, so that whatever Finish runs can start another transfer
    // and sees a correct active count. The easy handle lives until this local goes.
    std::unique_ptr<Transfer> transfer = std::move(it->second);
    transfers.erase(it);
    curl_multi_remove_handle(multi, easy);

    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    WebRequestResult result;
    std::string error;
    if (code == CURLE_OK) {
        // A 404 is a ProtocolError with the text "HTTP/404" and keeps its reply. Redirects are not
        // followed, so a 302 is a Success with status 302.
        result = status >= 400 ? WebRequestResult::ProtocolError : WebRequestResult::Success;
        if (status >= 400) {
            error = "HTTP/" + std::to_string(status);
        }
    } else if (transfer->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        // The flags are tested before the general case, because libcurl reports these aborts with
        // codes that do not say why.
        result = WebRequestResult::DataProcessingError;
        error = "the reply is larger than " + std::to_string(limits.maxReplyBytes) + " bytes";
        transfer->reply.clear();
    } else if (transfer->overdue || (code == CURLE_OPERATION_TIMEDOUT &&
                                     std::chrono::steady_clock::now() >= transfer->deadline)) {
        // A timeout code alone may mean the connect limit, which falls to the last case; it counts
        // as overdue once the deadline has passed.
        result = WebRequestResult::ConnectionError;
        error =
            "the transfer did not end within " + std::to_string(limits.transferTimeoutMs) + " ms";
        transfer->reply.clear();
    } else if (transfer->stalled) {
        result = WebRequestResult::ConnectionError;
        error = "the transfer stalled for " + std::to_string(limits.stallTimeoutMs) + " ms";
        transfer->reply.clear();
    } else {
        result = WebRequestResult::ConnectionError;
        error = transfer->errorBuffer[0] ? transfer->errorBuffer : curl_easy_strerror(code);
        transfer->reply.clear();
    }
    transfer->request->Finish(result, status, std::move(error), std::move(transfer->reply));
}

void CurlTransport::Poll() {
    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(impl_->multi, &queued)) {
        if (message->msg == CURLMSG_DONE) {
            // Both values are read before End runs, which removes the handle and so invalidates
            // the message.
            impl_->End(message->easy_handle, message->data.result);
        }
    }
}

}  // namespace platform
