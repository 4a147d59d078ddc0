#include "TestComponents.h"

#include "engine/GameObject.h"

namespace enginetest {

std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

void Recorder::Reflect(engine::TypeBuilder<Recorder>& b) {
    b.Field("value", &Recorder::value);
    b.Field("label", &Recorder::label);
    b.Field("target", &Recorder::target);
    b.Field("peer", &Recorder::peer);
}

void Recorder::Note(const char* what) {
    Log().push_back(Name() + "." + what);
}

void RegisterTestComponents() {
    engine::ComponentRegistry::Instance().Register<Recorder>();
}

}  // namespace enginetest
