/*
 * Components that leave a trace of engine calls for tests to check. Recorder callbacks funnel
 * through Note, which writes to one process-wide log before running a hook. Census instead keeps
 * its lookup results in statics, so a later Awake overwrites them.
 */
#include "TestComponents.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace enginetest {

std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

ENGINE_REGISTER_COMPONENT(Recorder);
ENGINE_REGISTER_COMPONENT(SceneListener);
ENGINE_REGISTER_COMPONENT(Census);
ENGINE_REGISTER_COMPONENT(PointerLog);

void Recorder::Reflect(engine::TypeBuilder<Recorder>& b) {
    b.Field("value", &Recorder::value);
    b.Field("label", &Recorder::label);
    b.Field("target", &Recorder::target);
    b.Field("peer", &Recorder::peer);
}

void Recorder::Note(const char* what) {
    Log().push_back(Name() + "." + what);
    // Uses find, since on[what] would insert an empty function, and calling that throws.
    auto hook = on.find(what);
    if (hook == on.end())
        return;
    // A copy: the hook may destroy this component (and its hooks) at once.
    std::function<void()> run = hook->second;
    run();
}

void SceneListener::OnEnable() {
    Recorder::OnEnable();
    listener_ = engine::SceneManager::SceneLoaded().AddListener(
        [this](engine::Scene& s) { Log().push_back(Name() + ".loaded:" + s.Name()); });
}

void SceneListener::OnDisable() {
    // Unsubscribes first: the base call may run a hook that destroys this component, and the
    // listener captures this.
    engine::SceneManager::SceneLoaded().RemoveListener(listener_);
    Recorder::OnDisable();
}

void Census::Awake() {
    seen = static_cast<int>(engine::Object::FindObjectsOfType<Recorder>().size());
    foundItself = engine::Object::FindObjectOfType<Census>() == this;
}

}  // namespace enginetest
