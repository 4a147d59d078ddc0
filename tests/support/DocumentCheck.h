#pragma once

// Checks of built documents against what their components declare.

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace testsupport {

/// Every child widget a component in the subtree (inactive parts included) looks up when it
/// wakes and would not find, as declared with its type's fields (TypeBuilder::Child): one line
/// "<object path>: <Type>.<field> looks up \"<child path>\" and finds no <what it needs>".
/// A lookup the document made needless (the field is linked) or an optional child that is
/// absent is not reported.
std::vector<std::string> MissingChildren(const engine::GameObject& root);

}  // namespace testsupport
