/*
 * Walks a tree of game objects and compares the child lookups declared by each component's
 * registered type with the children present, collecting one text line per mismatch. The public
 * call supplies the root's name and an empty list, and a recursive helper extends the path by one
 * name per level.
 */
#include "support/DocumentCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace testsupport {

namespace {

void Check(const engine::GameObject& object, const std::string& path,
           std::vector<std::string>& out) {
    for (const auto& component : object.Components()) {
        const engine::ComponentType* type = component->RegisteredType();
        if (!type)
            continue;
        for (const engine::ChildPath& child : type->children) {
            // A linked field needs no lookup, unless its rule lets the lookup replace the link.
            if (!child.rule.replacesLink && child.access->Linked(*component))
                continue;
            const engine::GameObject* at = object.FindChild(child.path);
            if (!at && child.rule.optional)
                continue;
            // Being optional excuses absence only; a child that exists but does not fit is still
            // reported.
            if (at && child.access->Fits(*at))
                continue;
            out.push_back(path + ": " + type->name + "." + child.field + " looks up \"" +
                          child.path + "\" and finds " +
                          (at ? "it without what the field needs" : "no such child"));
        }
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        const engine::GameObject* c = object.GetChild(i);
        Check(*c, path + "/" + c->Name(), out);
    }
}

}  // namespace

std::vector<std::string> MissingChildren(const engine::GameObject& root) {
    std::vector<std::string> out;
    Check(root, root.Name(), out);
    return out;
}

}  // namespace testsupport
