// Projectiles: each path reaching, missing and outliving its target, the flights that could
// never end, the piercing projectile's contact limit, and the pool that reuses bullets.

#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "BattleFixture.h"
#include "battle/ColliderProjectile.h"
#include "battle/Projectile.h"
#include "battle/ProjectilePool.h"
#include "battle/SkillCast.h"
#include "battle/Unit.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "enums/SkillEnums.h"

namespace {

using battletest::BattleTest;
using battletest::Row;
using Path = Projectile::ProjectileType;

constexpr const char* kBullet = "Prefabs/Bullets/Sparkarcher_Bullet";

// A skill whose first group deals `damage` to the standard target (from the normal slot the
// normal-attack formula applies: attack 100 against defence 0).
UnitSkill Hit(int index, float damage, int targetCount = 1, float range = 0.0f) {
    UnitSkill skill = battletest::Skill(index, 1.0f);
    skill.distinguish1 = static_cast<int>(ZUG::eSkillApplyDistinguish::Enemy);
    skill.abilityEx1 = static_cast<int>(ZUG::eSkillAbilityType::Damage);
    skill.ex1ValueType = 1;
    skill.ex1Value = damage;
    skill.targetCount = targetCount;
    skill.skillRange = range;
    skill.SkillCenter = static_cast<int>(ZUG::eSkillTartgetSeachType::Target);
    return skill;
}

enum class Fate { Stays, Moves, Destroyed };

struct FlightCase {
    std::string name;
    Path path;
    float speed;
    glm::vec3 targetAt;
    Fate fate;
    bool hits;
    int framesToEnd;  // the projectile has ended after this many frames, not one before
};

void PrintTo(const FlightCase& c, std::ostream* os) {
    *os << c.name;
}

class Flight : public BattleTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(Flight, EndsAndHitsAsItsPathSays) {
    const FlightCase& c = GetParam();
    engine::Random::InitState(18);
    UseSkills({Hit(1001, 40.0f)});
    CharacterData row = Row(1000, 200.0f, 2);
    row.normalSlot = 1001;
    Unit* shooter = AddUnit(row, ZUG::eUnitTeamType::Friend, {0, 0, 0});
    Unit* target = AddUnit(Row(1000, 10.0f), ZUG::eUnitTeamType::Enemy, c.targetAt);
    Unit* bystander = AddUnit(Row(1000, 10.0f), ZUG::eUnitTeamType::Enemy, c.targetAt);
    Projectile* bullet = ProjectilePool::GetInstance()->Take(kBullet);
    ASSERT_NE(bullet, nullptr);
    bullet->ProjectileSkillType = 0;
    bullet->SetProjectile(static_cast<int>(c.path), shooter->GetGameObject(),
                          target->GetGameObject(), c.speed, 0.0f);
    int hitFrame = -1;
    int endFrame = -1;
    for (int frame = 1; frame <= 200 && endFrame < 0; ++frame) {
        Step(1);
        if (frame == 1 && c.fate == Fate::Moves)
            target->GetTransform()->SetPosition(c.targetAt + glm::vec3(80, 0, 0));
        if (frame == 1 && c.fate == Fate::Destroyed)
            engine::Object::Destroy(target->GetGameObject());
        if (hitFrame < 0 && bullet->IsSetDamage)
            hitFrame = frame;
        if (bullet->Ended())
            endFrame = frame;
    }
    if (c.path == Path::Parabola) {
        // The hit, then 0.5 s (4 frames) of flight on.
        EXPECT_GT(hitFrame, 0);
        EXPECT_LE(hitFrame, c.framesToEnd);
        EXPECT_EQ(endFrame, hitFrame + 4);
    } else {
        EXPECT_EQ(endFrame, c.framesToEnd);
    }
    EXPECT_FALSE(bullet->GetGameObject()->ActiveSelf());  // back in the pool
    const glm::vec3 at = bullet->GetTransform()->Position();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
    if (c.fate != Fate::Destroyed) {
        EXPECT_EQ(target->CurrentHP(), c.hits ? 900 : 1000);
    }
    EXPECT_EQ(bystander->CurrentHP(), 1000);  // the skill reaches the standard target alone
    EXPECT_EQ(ProjectilePool::GetInstance()->Take(kBullet), bullet);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, Flight,
    ::testing::Values(
        // 5 per frame: within 10 of a target 100 away after 18 frames.
        FlightCase{"StraightReaches", Path::Straight, 40.0f, {0, 0, 100}, Fate::Stays, true, 18},
        // It keeps its height: a target 50 higher is reached in the horizontal plane.
        FlightCase{
            "StraightKeepsItsHeight", Path::Straight, 40.0f, {0, 50, 100}, Fate::Stays, true, 18},
        FlightCase{"StraightSteersAfterAMovedTarget",
                   Path::Straight,
                   40.0f,
                   {0, 0, 100},
                   Fate::Moves,
                   true,
                   24},
        // A target gone in flight: on to the last end point, hitting nothing.
        FlightCase{"StraightOutlivesItsTarget",
                   Path::Straight,
                   40.0f,
                   {0, 0, 100},
                   Fate::Destroyed,
                   false,
                   18},
        FlightCase{"StraightThatNeverMovesEndsAtTheTimeLimit",
                   Path::Straight,
                   0.0f,
                   {0, 0, 100},
                   Fate::Stays,
                   false,
                   81},
        // Parabolas: the frame count is the latest hit.
        FlightCase{
            "ParabolaReachesAndLingers", Path::Parabola, 8.0f, {0, 0, 100}, Fate::Stays, true, 40},
        // An end point above the apex: it ends where it peaks, above the end point.
        FlightCase{"ParabolaAboveItsApexStillEnds",
                   Path::Parabola,
                   8.0f,
                   {0, 100, 100},
                   Fate::Stays,
                   true,
                   40},
        // 2 s of battle time at any speed.
        FlightCase{
            "CurveTakesTwoSeconds", Path::BezierCurve, 1.0f, {0, 0, 100}, Fate::Stays, true, 16},
        FlightCase{"CurveMissingAMovedTargetStillEnds",
                   Path::BezierCurve,
                   99.0f,
                   {0, 0, 100},
                   Fate::Moves,
                   true,
                   16},
        FlightCase{"CurveOutlivesItsTarget",
                   Path::BezierCurve,
                   1.0f,
                   {0, 0, 100},
                   Fate::Destroyed,
                   false,
                   16},
        FlightCase{"NoPathEndsAtOnce", Path::Non, 40.0f, {0, 0, 100}, Fate::Stays, false, 1},
        FlightCase{
            "AValueThatIsNoPathEndsAtOnce", Path::End, 40.0f, {0, 0, 100}, Fate::Stays, false, 1}),
    battletest::CaseName<FlightCase>);

TEST_F(BattleTest, AProjectileWithoutParentOrTargetEndsAtOnce) {
    Projectile* bullet = ProjectilePool::GetInstance()->Take(kBullet);
    ASSERT_NE(bullet, nullptr);
    bullet->SetProjectile(0, nullptr, nullptr, 10.0f, 0.0f);
    EXPECT_TRUE(bullet->Ended());
    EXPECT_EQ(ProjectilePool::GetInstance()->Idle(kBullet), 1u);
    EXPECT_EQ(ProjectilePool::GetInstance()->Take("Prefabs/Bullets/Nowhere"), nullptr);
}

// With the tag "IsDelay" a parabola stops where it hit and ends 1.5 s later.
TEST_F(BattleTest, ADelayedParabolaStopsWhereItHit) {
    engine::Random::InitState(18);
    UseSkills({Hit(1001, 40.0f)});
    CharacterData row = Row(1000, 200.0f, 2);
    row.normalSlot = 1001;
    Unit* shooter = AddUnit(row, ZUG::eUnitTeamType::Friend, {0, 0, 0});
    Unit* target = AddUnit(Row(1000, 10.0f), ZUG::eUnitTeamType::Enemy, {0, 0, 100});
    Projectile* bullet = ProjectilePool::GetInstance()->Take(kBullet);
    bullet->GetGameObject()->SetTag("IsDelay");
    bullet->SetProjectile(1, shooter->GetGameObject(), target->GetGameObject(), 8.0f, 0.0f);
    for (int frame = 0; frame < 60 && !bullet->IsSetDamage; ++frame)
        Step(1);
    ASSERT_TRUE(bullet->IsSetDamage);
    const glm::vec3 hitAt = bullet->GetTransform()->Position();
    Step(11);
    EXPECT_EQ(bullet->GetTransform()->Position(), hitAt);
    EXPECT_FALSE(bullet->Ended());
    Step(1);
    EXPECT_TRUE(bullet->Ended());
}

struct PierceCase {
    std::string name;
    int targetCount;
    bool friendFirst;
    int expectedHits;
};

void PrintTo(const PierceCase& c, std::ostream* os) {
    *os << c.name;
}

class Piercing : public BattleTest, public ::testing::WithParamInterface<PierceCase> {};

// Enemies stand on the path 20 apart; each unit the projectile touches counts one contact (the
// caster, whose collider it starts in, first of all), and it applies to at most targetCount + 1
// of them (no limit with 0).
TEST_P(Piercing, AppliesToTheUnitsItTouchesUpToItsLimit) {
    const PierceCase& c = GetParam();
    UseSkills({Hit(2001, 10.0f, c.targetCount, 10.0f)});
    CharacterData row = Row(1000, 10.0f, 2);
    row.activeSlot = 2001;
    Unit* caster = AddUnit(row, ZUG::eUnitTeamType::Friend, {0, 0, 0});
    if (c.friendFirst)
        AddUnit(Row(1000, 10.0f), ZUG::eUnitTeamType::Friend, {0, 0, 20});
    std::vector<Unit*> line;
    for (int i = 0; i < 4; ++i)
        line.push_back(AddUnit(Row(1000, 10.0f), ZUG::eUnitTeamType::Enemy,
                               {0, 0, 40.0f + 20.0f * static_cast<float>(i)}));
    Unit* end = AddUnit(Row(1000, 10.0f), ZUG::eUnitTeamType::Enemy, {0, 0, 250});
    engine::GameObject* object = engine::GameObject::Create("Lance");
    auto* lance = object->AddComponent<ColliderProjectile>();
    lance->ProjectileSkillType = static_cast<int>(ZUG::eSkillSlotType::ActiveSlot);
    lance->SetProjectile(0, caster->GetGameObject(), end->GetGameObject(), 40.0f, 0.0f);
    EXPECT_EQ(lance->ApplyCount, c.targetCount);
    EXPECT_EQ(lance->BulletCollider->radius, 1.0f);
    const engine::Ref<ColliderProjectile> held(lance);
    Step(60);
    int hits = 0;
    for (const Unit* unit : line)
        hits += unit->CurrentHP() == 990 ? 1 : 0;
    EXPECT_EQ(hits, c.expectedHits);
    // Its end point is no hit, but without a limit it touches the unit standing there.
    EXPECT_EQ(end->CurrentHP(), c.targetCount == 0 ? 990 : 1000);
    EXPECT_FALSE(held);  // a skill projectile is destroyed when it ends
}

// Casts a unit's active skill from its own step, in the frame's Update, as the battle's states
// do (registered before any bullet, so a kept bullet's projectile steps later in that phase).
class CastInUpdate : public engine::Component {
    ENGINE_COMPONENT(CastInUpdate)
public:
    Unit* caster = nullptr;
    bool fired = false;

protected:
    void Update() override {
        if (caster == nullptr)
            return;
        SkillCast::Rules rules;
        rules.applyEveryType = false;
        rules.restartCooldown = false;
        fired = SkillCast::Fire(*caster, ZUG::eSkillSlotType::ActiveSlot, rules);
        caster = nullptr;
    }
};
ENGINE_REGISTER_COMPONENT(CastInUpdate);

// A skill's piercing bullet goes back to the effect manager at its end, and the next shot of
// the same effect, here another caster's skill, takes that object again with the projectile,
// collider and body the first shot added. It must fly and hit as a new bullet: one projectile,
// the new skill's radius and contact limit, its contacts counted from nothing, and no step in
// the frame it was fired in.
TEST_F(BattleTest, AReusedSkillBulletFliesAndHitsAsANewOne) {
    const auto bulletSkill = [](int index, int targetCount, float range) {
        UnitSkill skill = Hit(index, 10.0f, targetCount, range);
        skill.skillTarget = static_cast<int>(ZUG::eSkillTargetType::FarEnemy);
        skill.projectile_type = static_cast<int>(ZUG::SkillProjectileType::Bullet);
        skill.skillEffect = "Conditionstun_Effect";  // loops: only the flight ends it
        return skill;
    };
    UseSkills({bulletSkill(2001, 0, 20.0f), bulletSkill(2002, 2, 10.0f)});
    auto* cast = engine::GameObject::Create("Caster")->AddComponent<CastInUpdate>();
    CharacterData first = Row(1000, 10.0f, 2);
    first.activeSlot = 2001;
    first.Bulletspeed = 40.0f;
    CharacterData second = first;
    second.activeSlot = 2002;
    Unit* a = AddUnit(first, ZUG::eUnitTeamType::Friend, {0, 0, 0});
    Unit* b = AddUnit(second, ZUG::eUnitTeamType::Friend, {0, 0, -10});
    std::vector<Unit*> line;
    for (int i = 0; i < 4; ++i)
        line.push_back(AddUnit(Row(1000, 10.0f), ZUG::eUnitTeamType::Enemy,
                               {0, 0, 40.0f + 20.0f * static_cast<float>(i)}));
    AddUnit(Row(1000, 10.0f), ZUG::eUnitTeamType::Enemy, {0, 0, 250});

    // No limit: every enemy on the way is hit once.
    cast->caster = a;
    Step(1);
    ASSERT_TRUE(cast->fired);
    auto flying = engine::Object::FindObjectsOfType<ColliderProjectile>();
    ASSERT_EQ(flying.size(), 1u);
    const engine::Ref<engine::GameObject> bullet = flying[0]->GetGameObject();
    EXPECT_EQ(flying[0]->BulletCollider->radius, 2.0f);
    EXPECT_EQ(bullet->GetTransform()->Position(), a->Position()) << "no step in its first frame";
    Step(80);
    ASSERT_TRUE(bullet) << "kept, not destroyed";
    ASSERT_FALSE(bullet->ActiveSelf());
    for (const Unit* unit : line)
        EXPECT_EQ(unit->CurrentHP(), 990);

    // Limit 2: three contacts, the casters first (b starts inside a's collider too).
    cast->caster = b;
    Step(1);
    ASSERT_TRUE(cast->fired);
    ASSERT_TRUE(bullet->ActiveSelf()) << "the kept bullet was taken again";
    const auto projectiles = bullet->GetComponents<ColliderProjectile>();
    ASSERT_EQ(projectiles.size(), 1u) << "a second projectile was added to a reused bullet";
    ColliderProjectile* again = projectiles[0];
    EXPECT_EQ(again->Owner.Get(), b);
    EXPECT_EQ(again->ApplyCount, 2);
    EXPECT_EQ(again->BulletCollider->radius, 1.0f);
    EXPECT_FALSE(again->Ended());
    EXPECT_EQ(bullet->GetTransform()->Position(), b->Position())
        << "a reused bullet stepped in the frame it was fired in";
    Step(80);
    EXPECT_FALSE(bullet->ActiveSelf());
    EXPECT_EQ(line[0]->CurrentHP(), 980);
    for (std::size_t i = 1; i < line.size(); ++i)
        EXPECT_EQ(line[i]->CurrentHP(), 990) << "unit " << i;
}

// Takes a bullet from the pool and fires it from its own step, in the frame's Update, as a
// normal attack does (registered before any bullet, so a kept bullet steps later in that phase).
class ShootInUpdate : public engine::Component {
    ENGINE_COMPONENT(ShootInUpdate)
public:
    Unit* shooter = nullptr;
    Unit* target = nullptr;
    Projectile* fired = nullptr;

protected:
    void Update() override {
        if (shooter == nullptr)
            return;
        fired = ProjectilePool::GetInstance()->Take(kBullet);
        fired->ProjectileSkillType = 0;
        fired->SetProjectile(static_cast<int>(Path::Straight), shooter->GetGameObject(),
                             target->GetGameObject(), 40.0f, 0.0f);
        shooter = nullptr;
    }
};
ENGINE_REGISTER_COMPONENT(ShootInUpdate);

// A bullet the pool hands out again flies as a new copy would: no step in the frame it is
// fired in, so it arrives in as many frames as the first shot, and it stands last among the
// pool's children, where a new copy would be put.
TEST_F(BattleTest, APooledBulletTakenAgainFliesAsANewOne) {
    UseSkills({Hit(1001, 40.0f)});
    CharacterData row = Row(1000, 200.0f, 2);
    row.normalSlot = 1001;
    auto* shoot = engine::GameObject::Create("Shooter")->AddComponent<ShootInUpdate>();
    Unit* shooter = AddUnit(row, ZUG::eUnitTeamType::Friend, {0, 0, 0});
    Unit* target = AddUnit(Row(1000, 10.0f), ZUG::eUnitTeamType::Enemy, {0, 0, 60});
    const auto framesToEnd = [&] {
        shoot->shooter = shooter;
        shoot->target = target;
        Step(1);
        Projectile* bullet = shoot->fired;
        EXPECT_NE(bullet, nullptr);
        if (bullet == nullptr)
            return -1;
        EXPECT_EQ(bullet->GetTransform()->Position(), shooter->Position())
            << "it stepped in the frame it was fired in";
        for (int frame = 1; frame <= 200; ++frame) {
            Step(1);
            if (bullet->Ended())
                return frame;
        }
        return -1;
    };
    const int fresh = framesToEnd();
    ASSERT_GT(fresh, 0);
    // Two bullets kept, the first one made first: it is handed out next, and must then stand
    // after the second.
    ProjectilePool* pool = ProjectilePool::GetInstance();
    Projectile* first = pool->Take(kBullet);
    Projectile* second = pool->Take(kBullet);
    ASSERT_NE(first, second);
    for (Projectile* bullet : {second, first}) {
        bullet->SetProjectile(static_cast<int>(Path::Straight), nullptr, nullptr, 40.0f, 0.0f);
        ASSERT_TRUE(bullet->Ended());
    }
    const int reused = framesToEnd();
    ASSERT_EQ(shoot->fired, first) << "the pool hands out the last bullet kept";
    EXPECT_EQ(reused, fresh);
    const engine::GameObject* holder = pool->GetGameObject();
    EXPECT_EQ(first->GetGameObject(), holder->GetChild(holder->ChildCount() - 1))
        << "not the pool's last child";
}

INSTANTIATE_TEST_SUITE_P(Limits, Piercing,
                         ::testing::Values(PierceCase{"TargetCountPlusOneContacts", 2, false, 2},
                                           PierceCase{"AFriendUsesAContact", 2, true, 1},
                                           PierceCase{"NoLimit", 0, false, 4}),
                         battletest::CaseName<PierceCase>);

}  // namespace
