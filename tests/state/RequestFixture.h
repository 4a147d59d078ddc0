#pragma once

// A test of the request families on the fake transport: the built resources with their tables
// and English texts, the server at "https://game.test:15000/", user 77 signed in, and on demand
// a lobby hub with its message boxes.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common_ui/NoticePopupUI.h"
#include "common_ui/PopupControlUI.h"
#include "engine/core/GameObject.h"
#include "lobby/UIManager.h"
#include "platform/WebRequest.h"
#include "state/GameData.h"
#include "state/GameNetwork.h"
#include "support/FakeWebTransport.h"
#include "support/GameHarness.h"

class RequestFixture : public testsupport::GameTest {
protected:
    static constexpr const char* kBase = "https://game.test:15000/";

    void SetUp() override {
        InstallTransport();
        GameNetwork::SetServerIP("game.test:15000");
        data_ = GameData::GetInstance();
        data_->userId = "77";
    }

public:
    // Public for the case tables of the tests.

    /// The fake transport; tests against real servers install libcurl's instead.
    virtual void InstallTransport() {
        transport_ = &testsupport::FakeWebTransport::InstallOn(H().GetEngine());
    }
    /// Makes `hexKey` the pinned development key (before the first pinned request).
    void UsePinnedKey(const std::string& hexKey) {
        H().OverrideSettings({{"pinnedKeyDev", hexKey}});
    }

    /// Starts a routine on GameData, as GameData::Send does.
    void Start(RequestRoutine routine) { std::move(routine).StartOn(*data_); }

    /// The lobby hub with its message boxes, so that what the requests ask of the lobby shows.
    UIManager* Lobby() {
        if (!hub_) {
            // A hub asks for the money when it is made; made without the user id, it sends
            // nothing of its own into the requests under test.
            const std::optional<std::string> user = std::exchange(data_->userId, std::nullopt);
            hub_ = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
            data_->userId = user;
            engine::GameObject* popups = H().Instantiate("prefab/PopupUI", hub_->GetGameObject());
            hub_->_popupUI = popups->GetComponent<PopupControlUI>();
        }
        return hub_;
    }
    /// The text of the lobby's notice while it shows; empty otherwise.
    std::string NoticeShown() {
        NoticePopupUI* notice = Lobby()->_popupUI->_noticePopupUI;
        if (!notice->GetGameObject()->ActiveInHierarchy()) {
            return "";
        }
        return notice->_txt->text + " / " + notice->_btnTxt->text;
    }

    /// Method and path (after the base URL) of every request sent from `from` on.
    std::vector<std::string> Sent(std::size_t from = 0) const {
        std::vector<std::string> out;
        const auto& requests = transport_->Requests();
        for (std::size_t i = from; i < requests.size(); ++i) {
            std::string url = requests[i]->Url();
            if (url.rfind(kBase, 0) == 0) {
                url.erase(0, std::string(kBase).size());
            }
            out.push_back(requests[i]->Method() + " " + url);
        }
        return out;
    }

    /// Answers every request still waiting (nothing: as a failed transfer), a frame at a time,
    /// until none waits, the requests their replies start included.
    void AnswerPending(const std::optional<std::string>& body = "[]") {
        for (int round = 0; round < 20 && transport_->Pending() > 0; ++round) {
            for (std::size_t n = transport_->Pending(); n > 0; --n) {
                if (body) {
                    transport_->Script({.body = *body});
                } else {
                    transport_->ScriptFailure();
                }
            }
            H().StepFrames(1);
        }
    }

    /// Starts a request whose callback takes a flag, answers it with `reply` (nothing: a failed
    /// transfer), fails the re-reads it started and returns the flag, expecting exactly one call.
    bool Flag(const std::function<void(FlagCallback)>& start,
              const std::optional<std::string>& reply) {
        std::vector<bool> flags;
        if (reply) {
            transport_->Script({.body = *reply});
        } else {
            transport_->ScriptFailure();
        }
        start([&flags](const WebRequestPtr&, bool ok) { flags.push_back(ok); });
        H().StepFrames(2);
        AnswerPending(std::nullopt);
        EXPECT_EQ(flags.size(), 1u) << reply.value_or("(failed)");
        return flags.size() == 1 && flags[0];
    }

    /// For a successful and a failed transfer in turn: starts a change with `start` (its callback
    /// writes one line into the log) and expects, by the time the callback ran, exactly `reReads`
    /// sent after it on success and nothing on failure; then answers them ("[]") and calls
    /// `afterAnswers` with the outcome.
    void ExpectReReads(const std::string& name,
                       const std::function<void(std::vector<std::string>& log)>& start,
                       const std::vector<std::string>& reReads,
                       const std::function<void(bool succeeded)>& afterAnswers = {}) {
        for (const bool succeed : {true, false}) {
            std::vector<std::string> log;
            if (succeed) {
                transport_->Script({.body = "-1"});
            } else {
                transport_->ScriptFailure();
            }
            const std::size_t before = transport_->Requests().size();
            start(log);
            H().StepFrames(1);
            EXPECT_EQ(log.size(), 1u) << name;
            EXPECT_EQ(Sent(before + 1), succeed ? reReads : std::vector<std::string>{}) << name;
            AnswerPending();
            if (afterAnswers) {
                afterAnswers(succeed);
            }
        }
    }

    /// One request a start sends: its method and path after the base URL, and its body bytes.
    struct SendCase {
        const char* name;
        std::function<void(RequestFixture&)> start;
        const char* request;
        std::optional<std::string> body;
    };
    /// Each start sends exactly its request, with the pinning check.
    void ExpectSent(std::initializer_list<SendCase> cases) {
        for (const SendCase& c : cases) {
            const std::size_t before = transport_->Requests().size();
            c.start(*this);
            ASSERT_EQ(Sent(before), std::vector<std::string>{c.request}) << c.name;
            const auto& request = *transport_->Requests().back();
            EXPECT_EQ(request.Body(), c.body) << c.name;
            EXPECT_TRUE(request.GetCertificateHandler()) << c.name;
        }
    }

    /// A reply reader seen through a short text of what it read; nothing when it refuses.
    using Reader = std::function<std::optional<std::string>(std::string_view)>;
    struct ReaderCase {
        const char* reader;
        const Reader& read;
        std::string reply;
        std::optional<std::string> expected;
    };
    static void ExpectReads(std::initializer_list<ReaderCase> cases) {
        for (const ReaderCase& c : cases) {
            EXPECT_EQ(c.read(c.reply), c.expected) << c.reader << ": " << c.reply;
        }
    }

    testsupport::FakeWebTransport* transport_ = nullptr;
    GameData* data_ = nullptr;
    UIManager* hub_ = nullptr;
};
