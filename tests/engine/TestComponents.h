#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Scene;
}

namespace enginetest {

// Shared log of lifecycle calls: "<object>.<Callback>".
std::vector<std::string>& Log();

// Records every lifecycle callback into Log(), then runs the hook set for that callback
// (on["OnEnable"] = ...), so a test can change state from inside any callback.
class Recorder : public engine::Component {
    ENGINE_COMPONENT(Recorder)
public:
    static void Reflect(engine::TypeBuilder<Recorder>& b);
    int value = 0;
    std::string label;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Recorder> peer;
    std::map<std::string, std::function<void()>> on;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void Note(const char* what);
};

// A Recorder that listens for the scene-loaded event from OnEnable to OnDisable and logs
// "<object>.loaded:<scene>".
class SceneListener : public Recorder {
    ENGINE_COMPONENT(SceneListener)
public:
    static void Reflect(engine::TypeBuilder<SceneListener>& b) { b.Base<Recorder>(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Event<engine::Scene&>::Id listener_ = 0;
};

// In its Awake, counts the Recorders it can find (Census.seen).
class Census : public engine::Component {
    ENGINE_COMPONENT(Census)
public:
    static inline int seen = -1;
    static inline bool foundItself = false;

protected:
    void Awake() override;
};

// Writes "<name>:<event>" into a shared log for every pointer event it takes.
class PointerLog : public engine::Component,
                   public engine::IPointerEnterHandler,
                   public engine::IPointerExitHandler,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerClickHandler,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
    ENGINE_COMPONENT(PointerLog)
public:
    std::vector<std::string>* log = nullptr;
    // Off: takes no drag events (so a press on it never starts a drag).
    bool takesDrag = true;
    bool AcceptsEvent(engine::EventTriggerType type) const override {
        using T = engine::EventTriggerType;
        return takesDrag || (type != T::BeginDrag && type != T::Drag && type != T::EndDrag);
    }
    void OnPointerEnter(engine::PointerEventData&) override { Add("enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Add("exit"); }
    void OnPointerDown(engine::PointerEventData&) override { Add("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Add("up"); }
    void OnPointerClick(engine::PointerEventData&) override { Add("click"); }
    void OnBeginDrag(engine::PointerEventData&) override { Add("beginDrag"); }
    void OnDrag(engine::PointerEventData&) override { Add("drag"); }
    void OnEndDrag(engine::PointerEventData&) override { Add("endDrag"); }

private:
    void Add(const char* what) {
        if (log)
            log->push_back(Name() + ":" + what);
    }
};

inline PointerLog* AddLog(engine::GameObject* go, std::vector<std::string>& log,
                          bool takesDrag = true) {
    auto* l = go->AddComponent<PointerLog>();
    l->log = &log;
    l->takesDrag = takesDrag;
    return l;
}

// The widget's RectTransform.
inline engine::RectTransform* RT(engine::GameObject* go) {
    return static_cast<engine::RectTransform*>(go->GetTransform());
}

}  // namespace enginetest
