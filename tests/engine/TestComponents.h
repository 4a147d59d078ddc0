#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Reflection.h"

namespace enginetest {

// Shared log of lifecycle calls: "<object>.<Callback>".
std::vector<std::string>& Log();

// Records every lifecycle callback into Log().
class Recorder : public engine::Component {
    ENGINE_COMPONENT(Recorder)
public:
    static void Reflect(engine::TypeBuilder<Recorder>& b);
    int value = 0;
    std::string label;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Recorder> peer;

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

private:
    void Note(const char* what);
};

// Registers the test component types (idempotent).
void RegisterTestComponents();

}  // namespace enginetest
