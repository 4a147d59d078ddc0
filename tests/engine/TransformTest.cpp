#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetBuilder.h"
#include "support/EngineHarness.h"

using engine::GameObject;
using engine::Transform;

namespace {

// World poses are composed with shortcuts where a step cannot change a bit (an identity parent,
// a parent that is a root). These are the general formulas written out, level by level, over
// the stored local values: every read must give exactly their bits, signed zeros included.

struct Local {
    glm::vec3 p;
    glm::quat q;
    glm::vec3 s;
};

Local LocalOf(const Transform& t) {
    return {t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
}

glm::mat4 LocalMatrix(const Local& l) {
    const glm::mat3 r = glm::mat3_cast(l.q);
    return glm::mat4(glm::vec4(r[0] * l.s.x, 0.0f), glm::vec4(r[1] * l.s.y, 0.0f),
                     glm::vec4(r[2] * l.s.z, 0.0f), glm::vec4(l.p, 1.0f));
}

// The product of two affine matrices: glm's column sums without the affine zero row.
glm::mat4 Product(const glm::mat4& a, const glm::mat4& b) {
    const glm::vec3 a0(a[0]), a1(a[1]), a2(a[2]), a3(a[3]);
    glm::mat4 m;
    for (int j = 0; j < 3; ++j)
        m[j] = glm::vec4(a0 * b[j][0] + a1 * b[j][1] + a2 * b[j][2], 0.0f);
    m[3] = glm::vec4(a0 * b[3][0] + a1 * b[3][1] + a2 * b[3][2] + a3, 1.0f);
    return m;
}

// The chain from the root down to `leaf`.
std::vector<const Transform*> ChainOf(const Transform* leaf) {
    std::vector<const Transform*> chain;
    for (const Transform* t = leaf; t; t = t->ParentTransform())
        chain.insert(chain.begin(), t);
    return chain;
}

struct General {
    glm::mat4 world;
    glm::quat rotation;
    glm::vec3 lossyScale;
    glm::vec3 position;
};

General GeneralPose(const Transform* leaf) {
    const std::vector<const Transform*> chain = ChainOf(leaf);
    General g;
    const Local root = LocalOf(*chain[0]);
    g.world = LocalMatrix(root);
    g.rotation = root.q;
    g.lossyScale = root.s;
    for (std::size_t i = 1; i < chain.size(); ++i) {
        const Local l = LocalOf(*chain[i]);
        g.world = Product(g.world, LocalMatrix(l));
        g.rotation = glm::normalize(g.rotation * l.q);
        g.lossyScale = g.lossyScale * l.s;
    }
    g.position = LocalOf(*chain.back()).p;
    for (std::size_t i = chain.size() - 1; i-- > 0;) {
        const Local l = LocalOf(*chain[i]);
        g.position = l.p + l.q * (l.s * g.position);
    }
    return g;
}

// The local position that puts `leaf` at `world`: the inverse steps from the root down.
glm::vec3 GeneralLocalPositionFor(const Transform* leaf, const glm::vec3& world) {
    std::vector<const Transform*> chain = ChainOf(leaf);
    chain.pop_back();
    glm::vec3 point = world;
    for (const Transform* t : chain) {
        const Local l = LocalOf(*t);
        point = (glm::inverse(l.q) * (point - l.p)) / l.s;
    }
    return point;
}

glm::quat GeneralLocalRotationFor(const Transform* leaf, const glm::quat& world) {
    const Transform* parent = leaf->ParentTransform();
    if (parent == nullptr)
        return glm::normalize(world);
    return glm::normalize(glm::inverse(GeneralPose(parent).rotation) * world);
}

template <class T>
std::string Bits(const T& value) {
    constexpr std::size_t n = sizeof(T) / sizeof(float);
    float f[n];
    std::memcpy(f, &value, sizeof f);
    std::ostringstream os;
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t u;
        std::memcpy(&u, &f[i], sizeof u);
        os << (i ? " " : "") << f[i] << (u == 0x80000000u ? "(-0)" : "");
    }
    return os.str();
}

template <class T>
void ExpectSameBits(const T& actual, const T& expected, const char* what) {
    EXPECT_EQ(std::memcmp(&actual, &expected, sizeof(T)), 0)
        << what << "\n  read:    " << Bits(actual) << "\n  general: " << Bits(expected);
}

// Every world read of `leaf` against the general formulas.
void ExpectGeneralReads(const Transform* leaf) {
    const General g = GeneralPose(leaf);
    glm::mat4 world;
    glm::quat rotation;
    glm::vec3 lossyScale;
    leaf->WorldPose(world, rotation, lossyScale);
    ExpectSameBits(world, g.world, "world matrix");
    ExpectSameBits(rotation, g.rotation, "world rotation");
    ExpectSameBits(lossyScale, g.lossyScale, "lossy scale");
    ExpectSameBits(leaf->LocalToWorldMatrix(), g.world, "LocalToWorldMatrix");
    ExpectSameBits(leaf->Rotation(), g.rotation, "Rotation");
    ExpectSameBits(leaf->Position(), g.position, "Position");
}

// Every world read of `leaf`, and the local values its world setters store, against the
// general formulas.
void ExpectGeneralBits(Transform* leaf, const glm::vec3& worldTarget, const glm::quat& worldTurn) {
    ExpectGeneralReads(leaf);

    const glm::vec3 local = GeneralLocalPositionFor(leaf, worldTarget);
    leaf->SetPosition(worldTarget);
    ExpectSameBits(leaf->LocalPosition(), local, "SetPosition's local position");
    const glm::quat turn = GeneralLocalRotationFor(leaf, worldTurn);
    leaf->SetRotation(worldTurn);
    ExpectSameBits(leaf->LocalRotation(), turn, "SetRotation's local rotation");
}

constexpr float kNegZero = -0.0f;
const float kInf = std::numeric_limits<float>::infinity();

struct Level {
    glm::vec3 p{0.0f};
    glm::quat q{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 s{1.0f};
};

// A quarter turn about y the negative way: glm's rotation matrix holds -0 entries.
const glm::quat kTurnedBack = glm::angleAxis(-1.2f, glm::vec3(0, 1, 0));
// A turn whose components hold -0 (the identity's value with the sign of zero flipped, and a
// y turn with -0 x and z).
const glm::quat kNegZeroIdentity(1.0f, kNegZero, 0.0f, kNegZero);
const glm::quat kNegZeroTurn(0.8f, kNegZero, 0.6f, kNegZero);
// The same turn with +0 x and z.
const glm::quat kPlusZeroTurn(0.8f, 0.0f, 0.6f, 0.0f);

struct Case {
    const char* name;
    std::vector<Level> levels;  // root first
    glm::vec3 worldTarget;
    glm::quat worldTurn;
};

}  // namespace

TEST(TransformMath, WorldReadsAndSettersGiveTheGeneralFormulasBits) {
    const Level identity;
    const std::vector<Case> cases = {
        {"a lone root",
         {{{1, kNegZero, 3}, kTurnedBack, {2, 1, 1}}},
         {kNegZero, 0, 5},
         kTurnedBack},
        {"a unit under an identity root, turned back, scaled",
         {identity, {{4, 0, -2}, kTurnedBack, {1.5f, 1, 0.5f}}},
         {3, 0, -7},
         kTurnedBack},
        {"zeros of both signs under an identity root",
         {identity, {{kNegZero, 0, kNegZero}, kNegZeroTurn, {1, kNegZero, 1}}},
         {kNegZero, 0.0f, kNegZero},
         kNegZeroTurn},
        {"an unturned unit at -0 under an identity root",
         {identity, {{kNegZero, 1, kNegZero}, glm::quat(1, 0, 0, 0), {2, 3, 1}}},
         {kNegZero, 2, 0},
         glm::quat(1, 0, 0, 0)},
        {"a negative scale under an identity root",
         {identity, {{0, 2, 0}, glm::quat(1, 0, 0, 0), {-1, 1, -2}}},
         {0, kNegZero, 1},
         glm::quat(0, 0, 1, 0)},
        {"an infinite position under an identity root",
         {identity, {{kInf, 0, 1}, kTurnedBack, {1, 1, 1}}},
         {kInf, 0, 0},
         kTurnedBack},
        {"a root that is the identity but for a -0",
         {{{0, 0, 0}, kNegZeroIdentity, {1, 1, 1}}, {{2, kNegZero, 1}, kNegZeroTurn, {1, 1, 1}}},
         {kNegZero, 1, kNegZero},
         kNegZeroTurn},
        {"a root scaled on z only",
         {{{0, 0, 0}, glm::quat(1, 0, 0, 0), {1, 1, 2}}, {{1, 2, 3}, kTurnedBack, {1, 1, 1}}},
         {4, 0, 1},
         kTurnedBack},
        {"a root turned by the identity's negative",
         {{{0, 0, 0}, glm::quat(-1, 0, 0, 0), {1, 1, 1}},
          {{1, kNegZero, 3}, kPlusZeroTurn, {1, 1, 1}}},
         {4, kNegZero, 1},
         kPlusZeroTurn},
        {"a root at -0",
         {{{kNegZero, 0, 0}, glm::quat(1, 0, 0, 0), {1, 1, 1}},
          {{kNegZero, 0, 1}, kTurnedBack, {1, 1, 1}}},
         {kNegZero, 0, 0},
         kTurnedBack},
        {"a collider's object under a unit under an identity root",
         {identity, {{5, 0, -3}, kTurnedBack, {1, 1, 1}}, {{0, 0.5f, 0}, kNegZeroTurn, {2, 2, 2}}},
         {1, kNegZero, 2},
         kNegZeroTurn},
        {"a deep chain with identities on the way",
         {{{1, 2, 3}, kTurnedBack, {2, 2, 2}},
          identity,
          {{kNegZero, 1, 0}, kNegZeroTurn, {0.5f, 3, 1}},
          identity,
          {{0, 0, kNegZero}, glm::quat(1, 0, 0, 0), {1, 1, 1}}},
         {kNegZero, kNegZero, kNegZero},
         glm::quat(1, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::EngineHarness h;
        GameObject* parent = nullptr;
        for (const Level& level : c.levels) {
            parent = GameObject::Create("Level", parent);
            Transform* t = parent->GetTransform();
            t->SetLocalPosition(level.p);
            t->SetLocalRotation(level.q);
            t->SetLocalScale(level.s);
        }
        ExpectGeneralBits(parent->GetTransform(), c.worldTarget, c.worldTurn);
    }
}

// The identity tests read a root's ten local components at once: a root that differs from the
// identity's bits in any single one of them (a -0, or a 1e-4 that leaves a rotation normalized with
// its 1 in place, for a zero; a -1 for a one) must take the general step, whichever component it
// is.
TEST(TransformMath, RootsOffTheIdentityInOneComponentGiveTheGeneralFormulasBits) {
    for (int lane = 0; lane < 10; ++lane) {
        for (const float off : {kNegZero, 1e-4f}) {
            SCOPED_TRACE(testing::Message() << "component " << lane << ", off by " << off);
            testsupport::EngineHarness h;
            Level root;
            float* components[10] = {&root.p.x, &root.p.y, &root.p.z, &root.q.x, &root.q.y,
                                     &root.q.z, &root.q.w, &root.s.x, &root.s.y, &root.s.z};
            *components[lane] = *components[lane] == 0.0f ? off : -1.0f;
            GameObject* top = GameObject::Create("Root");
            top->GetTransform()->SetLocalPosition(root.p);
            top->GetTransform()->SetLocalRotation(root.q);
            top->GetTransform()->SetLocalScale(root.s);
            GameObject* unit = GameObject::Create("Unit", top);
            unit->GetTransform()->SetLocalPosition({kNegZero, 1, kNegZero});
            unit->GetTransform()->SetLocalRotation(kNegZeroTurn);
            GameObject* collider = GameObject::Create("Collider", unit);
            collider->GetTransform()->SetLocalPosition({0, kNegZero, 0.5f});
            ExpectGeneralBits(unit->GetTransform(), {kNegZero, 0, kNegZero}, kNegZeroTurn);
            ExpectGeneralBits(collider->GetTransform(), {1, kNegZero, 0}, kNegZeroTurn);
        }
    }
}

// A world object under widgets takes its pose through them; the reads refresh the widgets and
// then compose as for any other chain.
TEST(TransformMath, ChainsThroughWidgetsGiveTheGeneralFormulasBits) {
    testsupport::EngineHarness h;
    GameObject* canvas = engine::WidgetBuilder::CreateCanvas();
    GameObject* panel = engine::WidgetBuilder::CreateRect(
        canvas, "Panel", engine::RectLayout::At({kNegZero, 30}, {400, 200}));
    panel->GetTransform()->SetLocalRotation(kTurnedBack);
    GameObject* marker = GameObject::Create("Marker", panel);
    marker->GetTransform()->SetLocalPosition({kNegZero, 0, 2});
    marker->GetTransform()->SetLocalRotation(kNegZeroTurn);
    GameObject* tip = GameObject::Create("Tip", marker);
    tip->GetTransform()->SetLocalScale({2, kNegZero, 1});
    ExpectGeneralBits(marker->GetTransform(), {kNegZero, 5, 0}, kNegZeroTurn);
    ExpectGeneralBits(tip->GetTransform(), {12, kNegZero, 0}, kTurnedBack);
}

// World values are kept between reads until the chain changes: a read after any change, to
// any transform on the way or to a parent, gives what the general formulas give then.
TEST(TransformMath, WorldReadsAfterAChangeGiveTheNewBits) {
    struct Chain {
        Transform* root;
        Transform* unit;
        Transform* collider;
        GameObject* otherRoot;
    };
    const struct {
        const char* name;
        void (*change)(const Chain&);
    } cases[] = {
        {"the root moves",
         [](const Chain& c) {
             c.root->SetLocalPosition({1, 2, 3});
         }},
        {"the root turns", [](const Chain& c) { c.root->SetLocalRotation(kTurnedBack); }},
        {"the root's rotation takes a -0",
         [](const Chain& c) { c.root->SetLocalRotation(kNegZeroIdentity); }},
        {"the root is scaled",
         [](const Chain& c) {
             c.root->SetLocalScale({2, 1, 0.5f});
         }},
        {"the root turns by angles",
         [](const Chain& c) {
             c.root->SetLocalEulerAngles({0, 30, 0});
         }},
        {"the unit moves in world space",
         [](const Chain& c) {
             c.unit->SetPosition({5, 0, 1});
         }},
        {"the unit turns in world space", [](const Chain& c) { c.unit->SetRotation(kTurnedBack); }},
        {"the unit is translated and rotated",
         [](const Chain& c) {
             c.unit->Translate({0, 0, 1});
             c.unit->Rotate({0, 15, 0});
         }},
        {"the collider is scaled",
         [](const Chain& c) {
             c.collider->SetLocalScale({1, 3, 1});
         }},
        {"the unit goes to another root",
         [](const Chain& c) { c.unit->GetGameObject()->SetParent(c.otherRoot, false); }},
        {"the unit goes to another root, keeping its place",
         [](const Chain& c) { c.unit->GetGameObject()->SetParent(c.otherRoot, true); }},
        {"the unit leaves its root",
         [](const Chain& c) { c.unit->GetGameObject()->SetParent(nullptr, false); }},
    };
    for (const auto& change : cases) {
        SCOPED_TRACE(change.name);
        testsupport::EngineHarness h;
        GameObject* root = GameObject::Create("Root");
        GameObject* unit = GameObject::Create("Unit", root);
        unit->GetTransform()->SetLocalPosition({4, 0, -2});
        unit->GetTransform()->SetLocalRotation(kNegZeroTurn);
        GameObject* collider = GameObject::Create("Collider", unit);
        collider->GetTransform()->SetLocalPosition({kNegZero, 0.5f, 1});
        GameObject* other = GameObject::Create("Other");
        other->GetTransform()->SetLocalPosition({-3, 0, 7});
        other->GetTransform()->SetLocalRotation(kTurnedBack);
        const Chain chain{root->GetTransform(), unit->GetTransform(), collider->GetTransform(),
                          other};
        for (const Transform* t : {chain.root, chain.unit, chain.collider})
            ExpectGeneralReads(t);  // every value read once before the change
        change.change(chain);
        for (const Transform* t : {chain.root, chain.unit, chain.collider})
            ExpectGeneralReads(t);
    }
}

namespace {

// The look rotation as glm's own length and normalize give it.
glm::quat GeneralLookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f)
        return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = forward / len;
    glm::vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        r = glm::cross(glm::vec3(0, 0, 1), f);
        if (glm::length(r) < 1e-6f)
            r = glm::cross(glm::vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace

TEST(TransformMath, LookRotationGivesTheGeneralFormulasBits) {
    const struct {
        glm::vec3 forward;
        glm::vec3 up;
    } cases[] = {
        {{3, 0, -4}, {0, 1, 0}},
        {{kNegZero, 0, -5}, {0, 1, 0}},
        {{1e-3f, kNegZero, kNegZero}, {0, 1, 0}},
        {{0.3f, 2, 0.1f}, {0.2f, 1, kNegZero}},
        {{0, 5, 0}, {0, 1, 0}},      // along up: the right axis from +z
        {{0, 0, -2}, {0, 0, 1}},     // along up and +z: the right axis from +x
        {{0, 0, 1e-7f}, {0, 1, 0}},  // too short: the identity
        {{3, 0, -4}, {0, 0, 1}},     // the first forward with another up
        {{0, 0, -5}, {0, 1, 0}},     // the second with +0 for -0
    };
    // Recent answers are kept: each question is asked again, in the other order, and must
    // still get its own answer.
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const auto& c = cases[round == 0 ? i : std::size(cases) - 1 - i];
            SCOPED_TRACE(testing::Message()
                         << "round " << round << ": " << Bits(c.forward) << " up " << Bits(c.up));
            ExpectSameBits(Transform::LookRotation(c.forward, c.up),
                           GeneralLookRotation(c.forward, c.up), "look rotation");
        }
    }
}
