/*
 * Answers the platform's calls from the build settings and two small files under the persistent
 * data path, with no request to a server. Initialize has to succeed once before Login accepts the
 * guest provider. Login fills member_, which AddMapping, AuthMappingList and Withdraw consult and
 * which Logout and Withdraw clear. The files outlive the process: one keeps the guest's id stable
 * between runs, the other names the provider of the last sign-in.
 */
#include "platform/LocalGamePlatform.h"

#include "engine/core/Application.h"
#include "engine/io/AtomicFile.h"
#include "platform/BuildSettings.h"
#include "platform/Format.h"

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <system_error>
#include <utility>

namespace platform {

namespace {

constexpr const char* kGuest = "guest";
constexpr const char* kDeviceIdFile = "device_id";
constexpr const char* kLastProviderFile = "last_provider";

// A file that cannot be opened gives nullopt, while an empty file gives an empty string, so
// callers must still check the content.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        return std::nullopt;
    }
    return text;
}

// The folder is created on demand because Folder() only builds the path. An exception from Replace
// becomes false; both callers drop the result, so a failed write does not stop a sign-in.
bool WriteSmallFile(const std::filesystem::path& path, const std::string& text) {
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    try {
        engine::AtomicFile::Replace(path, text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// 32 hex digits from the device's entropy: ids and tokens, never game rolls.
std::string RandomHex() {
    std::random_device device;
    std::ostringstream out;
    out << std::hex;
    for (int i = 0; i < 4; ++i) {
        // The width applies to one output only and has to be set again for each draw. A draw of
        // 0x1a2b is written as 00001a2b; without the padding the text could be shorter than 32
        // digits and IsHex would refuse it.
        out.width(8);
        out.fill('0');
        out << static_cast<unsigned>(device());
    }
    return out.str();
}

// Accepts just the form RandomHex writes. Capital digits are refused, and so is an id with a line
// break after it, since that makes 33 characters.
bool IsHex(const std::string& text) {
    if (text.size() != 32) {
        return false;
    }
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

GamePlatformError Error(int code, std::string message) {
    GamePlatformError error;
    error.code = code;
    error.message = std::move(message);
    return error;
}

}  // namespace

std::filesystem::path LocalGamePlatform::Folder() {
    return std::filesystem::path(engine::Application::PersistentDataPath()) / "gameplatform";
}

void LocalGamePlatform::Initialize(const GamePlatformConfiguration& /*configuration*/,
                                   LaunchingHandler handler) {
    // Without current settings the status stays empty, which leads to the same failure answer as a
    // missing host.
    const BuildSettings* settings =
        BuildSettings::HasCurrent() ? &BuildSettings::Current() : nullptr;
    std::optional<int> status;
    std::string host;
    std::string port;
    if (settings != nullptr) {
        status = ParseInt(settings->GetString("launchingStatus", ""));
        host = settings->GetString("launchingServerHost", "");
        port = settings->GetString("launchingServerPort", "");
    }
    // The test is whether a status is present, not its value, so a status of 0 passes. On failure
    // initialized_ is left as it was.
    if (!status || host.empty()) {
        if (handler) {
            handler(std::nullopt, Error(GamePlatformError::kNotInitialized,
                                        "no launching information in the build settings"));
        }
        return;
    }
    // Set before the handler runs, so the handler can call Login straight away.
    initialized_ = true;
    LaunchingInfo info;
    info.status = *status;
    // The port is optional: host "game" with port "8080" gives "game:8080", and with no port just
    // "game".
    info.serverAddress = port.empty() ? host : host + ":" + port;
    if (handler) {
        handler(info, std::nullopt);
    }
}

std::string LocalGamePlatform::DeviceId() {
    const auto path = Folder() / kDeviceIdFile;
    if (auto kept = ReadSmallFile(path); kept && IsHex(*kept)) {
        return *kept;
    }
    // A missing or damaged id is made anew: this device becomes a new guest member.
    std::string id = RandomHex();
    // The id is returned even when it could not be stored. It then serves this sign-in, and the
    // next one makes another.
    WriteSmallFile(path, id);
    return id;
}

void LocalGamePlatform::Login(const std::string& provider, LoginHandler handler) {
    // Without a handler nothing happens at all: no member is set and no file is written.
    if (!handler) {
        return;
    }
    if (!initialized_) {
        handler(std::nullopt,
                Error(GamePlatformError::kNotInitialized, "the platform is not initialised"));
        return;
    }
    if (provider != kGuest) {
        handler(std::nullopt, Error(GamePlatformError::kNotSupported,
                                    "\"" + provider + "\" is not available on this device"));
        return;
    }
    AuthToken token;
    token.userId = DeviceId();
    token.accessToken = RandomHex();
    token.provider = provider;
    // The member and the provider file are in place before the handler runs, so it can query or
    // log out at once. It receives the local token rather than member_, so a Logout from inside
    // the handler does not destroy its argument.
    member_ = token;
    WriteSmallFile(Folder() / kLastProviderFile, provider);
    handler(token, std::nullopt);
}

// Reads the file on each call and ignores member_, so the provider is still reported after a
// Logout. A missing file or any content other than the guest provider gives an empty string.
std::string LocalGamePlatform::LastLoggedInProvider() {
    auto kept = ReadSmallFile(Folder() / kLastProviderFile);
    return kept && *kept == kGuest ? *kept : std::string();
}

// Both files stay in place, so the next guest sign-in gets the same user id with a new access
// token.
void LocalGamePlatform::Logout(ResultHandler handler) {
    // Signed out is what a logout asks for; it holds after a withdrawal too.
    member_.reset();
    if (handler) {
        handler(std::nullopt);
    }
}

void LocalGamePlatform::Withdraw(ResultHandler handler) {
    std::optional<GamePlatformError> answer;
    if (!member_) {
        answer = Error(GamePlatformError::kNotLoggedIn, "nobody is signed in");
    } else {
        // Removing a file that does not exist is not an error. With the id file gone, DeviceId
        // makes a new id at the next Login; initialized_ stays set, so no new Initialize is
        // needed.
        std::error_code ignored;
        std::filesystem::remove(Folder() / kDeviceIdFile, ignored);
        std::filesystem::remove(Folder() / kLastProviderFile, ignored);
        member_.reset();
    }
    if (handler) {
        handler(answer);
    }
}

// No branch adds a provider. Since Login admits only the guest, asking for the guest again answers
// kAlreadyHasSameIdp and any other provider kNotSupported.
void LocalGamePlatform::AddMapping(const std::string& provider, LoginHandler handler) {
    if (!handler) {
        return;
    }
    if (!member_) {
        handler(std::nullopt, Error(GamePlatformError::kNotLoggedIn, "nobody is signed in"));
    } else if (provider == member_->provider) {
        handler(std::nullopt,
                Error(GamePlatformError::kAlreadyHasSameIdp, "the member already has it"));
    } else {
        handler(std::nullopt, Error(GamePlatformError::kNotSupported,
                                    "\"" + provider + "\" is not available on this device"));
    }
}

// Nobody signed in is nullopt rather than an empty list; a member has exactly one entry, the
// provider used to sign in.
std::optional<std::vector<std::string>> LocalGamePlatform::AuthMappingList() {
    if (!member_) {
        return std::nullopt;
    }
    return std::vector<std::string>{member_->provider};
}

void LocalGamePlatform::OpenContact() {
    // Needs neither initialisation nor a member. Without settings or a host, nothing is opened.
    const std::string host = BuildSettings::HasCurrent()
                                 ? BuildSettings::Current().GetString("gamebaseServerHost", "")
                                 : std::string();
    if (!host.empty()) {
        engine::Application::OpenURL("https://" + host + "/contact");
    }
}

}  // namespace platform
