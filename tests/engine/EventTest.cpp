/*
 * Checks how long a listener stays attached to an event, first through the Subscription handle
 * that Subscribe returns, then through BindWhileEnabled, which ties the listener to a component
 * being enabled. The handle tests end a subscription in some way, invoke the event and count the
 * calls that still arrive. The component tests use Listener, which binds to the event in `source`
 * from OnEnable, and read its `heard` counter and the event's ListenerCount. `source` must be set
 * before the object is shown, since OnEnable skips a null one; otherwise the test calls BindNow
 * itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "support/EngineHarness.h"

using engine::Event;
using engine::GameObject;
using engine::Subscription;

namespace {

// A subscription removes its listener when it ends, however it ends, and never touches an event
// that has gone.
TEST(Subscriptions, EndWithTheirHandleWhicheverGoesFirst) {
    struct Case {
        const char* name;
        // Ends the subscription (or not) in its own way; returns the event to invoke afterwards
        // (`spare` is room for an event moved away).
        std::function<Event<int>*(std::optional<Event<int>>& event,
                                  std::optional<Event<int>>& spare, Subscription& s)>
            end;
        // Calls expected from the one Invoke after `end`; not looked at when `end` returns null.
        int callsAfter;
    };
    const Case cases[] = {
        {"kept", [](auto& e, auto&, Subscription&) { return &*e; }, 1},
        {"reset",
         [](auto& e, auto&, Subscription& s) {
             s.Reset();
             return &*e;
         },
         0},
        {"assigned another",
         [](auto& e, auto&, Subscription& s) {
             // Assigning over a live handle ends what it held. The new listener counts nothing, so
             // `calls` stays 0.
             s = e->Subscribe([](int) {});
             return &*e;
         },
         0},
        {"moved into a handle that ends",
         [](auto& e, auto&, Subscription& s) {
             { Subscription other = std::move(s); }
             return &*e;
         },
         0},
        {"event moved, then reset",
         [](auto& e, auto& spare, Subscription& s) {
             // The listener now lives in `spare` and the old event is destroyed, so Reset has to
             // find it in its new place.
             spare.emplace(std::move(*e));
             e.reset();
             s.Reset();
             return &*spare;
         },
         0},
        {"event gone first, then reset",
         [](auto& e, auto&, Subscription& s) {
             e.reset();
             s.Reset();
             return static_cast<Event<int>*>(nullptr);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Optionals let a case destroy or move the event while `s` is still alive.
        std::optional<Event<int>> event;
        std::optional<Event<int>> spare;
        event.emplace();
        int calls = 0;
        Subscription s = event->Subscribe([&calls](int) { ++calls; });
        Event<int>* after = c.end(event, spare, s);
        if (after) {
            after->Invoke(1);
            EXPECT_EQ(calls, c.callsAfter);
        }
    }
}

TEST(Subscriptions, ACopiedEventKeepsItsListenersApartFromTheOriginalsSubscriptions) {
    Event<> original;
    int calls = 0;
    Subscription s = original.Subscribe([&calls] { ++calls; });
    // The copy takes the listener along, but `s` stays tied to the original: after Reset only the
    // copy's Invoke adds to `calls`.
    Event<> copy = original;
    s.Reset();
    original.Invoke();
    copy.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(original.ListenerCount(), 0u);
    EXPECT_EQ(copy.ListenerCount(), 1u);
}

TEST(Subscriptions, EndingOneDuringAnInvocationSkipsItAtOnce) {
    Event<> event;
    std::vector<std::string> log;
    // Declared ahead of `first`, whose listener captures it by reference, and filled afterwards.
    Subscription second;
    Subscription first = event.Subscribe([&] {
        log.push_back("first");
        second.Reset();
    });
    second = event.Subscribe([&] { log.push_back("second"); });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first"}));
}

// Listens to `source` while enabled; counts what it hears.
class Listener : public engine::Component {
    ENGINE_COMPONENT(Listener)
public:
    Event<>* source = nullptr;
    int heard = 0;
    // Set: OnDisable shows the object again at once.
    std::function<void(Listener&)> onDisable;

    // Needs a non-null `source`. Nothing here undoes the binding: OnDisable has no unsubscribing
    // code because BindWhileEnabled ends it.
    void BindNow() {
        BindWhileEnabled(*source, [this] { ++heard; });
    }

protected:
    void OnEnable() override {
        if (source)
            BindNow();
    }
    void OnDisable() override {
        if (onDisable)
            onDisable(*this);
    }
};
ENGINE_REGISTER_COMPONENT(Listener);

TEST(BindWhileEnabled, ListensFromEnableUntilDisableHideOrDestroy) {
    testsupport::EngineHarness h;
    Event<> click;
    GameObject* go = GameObject::Create("Box");
    // Hidden first, so that OnEnable does not run before `source` is set.
    go->SetActive(false);
    auto* listener = go->AddComponent<Listener>();
    listener->source = &click;
    go->SetActive(true);
    click.Invoke();
    EXPECT_EQ(listener->heard, 1);

    struct Step {
        const char* name;
        std::function<void()> off;
        std::function<void()> on;
    };
    const Step steps[] = {
        {"disabled", [&] { listener->SetEnabled(false); }, [&] { listener->SetEnabled(true); }},
        {"hidden", [&] { go->SetActive(false); }, [&] { go->SetActive(true); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        listener->heard = 0;
        step.off();
        click.Invoke();
        EXPECT_EQ(listener->heard, 0);
        EXPECT_EQ(click.ListenerCount(), 0u);
        step.on();
        click.Invoke();
        EXPECT_EQ(listener->heard, 1);  // bound once again, not twice
    }

    // Not enabled: nothing is bound.
    listener->SetEnabled(false);
    listener->BindNow();
    EXPECT_EQ(click.ListenerCount(), 0u);
    listener->SetEnabled(true);

    // An OnDisable that shows the object again keeps the binding of that new OnEnable.
    listener->onDisable = [](Listener& l) {
        l.onDisable = nullptr;
        l.GetGameObject()->SetActive(true);
    };
    // Hiding runs OnDisable, which shows the object again, so OnEnable binds anew before this call
    // returns. One listener must remain: the old binding ended, the new one did not.
    go->SetActive(false);
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_EQ(click.ListenerCount(), 1u);

    // Destroyed: the listener goes with the component.
    engine::Object::DestroyImmediate(listener);
    EXPECT_EQ(click.ListenerCount(), 0u);
    click.Invoke();
}

TEST(BindWhileEnabled, AnEventThatGoesFirstLeavesTheComponentSafe) {
    testsupport::EngineHarness h;
    auto click = std::make_unique<Event<>>();
    auto* listener = GameObject::Create("Box")->AddComponent<Listener>();
    listener->source = click.get();
    // The object was created active, so OnEnable already ran with a null `source` and bound
    // nothing.
    listener->BindNow();
    click.reset();
    listener->SetEnabled(false);  // ends a binding whose event is gone
    engine::Object::DestroyImmediate(listener->GetGameObject());
}

}  // namespace
