/*
 * Checks how units, projectiles and pointer rays choose what they hit, with units placed on simple
 * coordinates so that distances can be read off directly. It goes from single standard targets and
 * the search state through the sector test to the target lists of abilities and projectiles, then
 * to sorted choices and camera rays. Added units land in the side lists of the battle, and their
 * order there matters, because it settles ties and fixes the order of the expected results. Most
 * calls return plain unit pointers, so the tests compare identities rather than properties.
 */
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/ColliderProjectile.h"
#include "battle/CollisionManager.h"
#include "battle/HeroUnit.h"
#include "battle/State_SeachTarget.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"

namespace battletest {
namespace {

using Team = ZUG::eUnitTeamType;
using Target = ZUG::eSkillTargetType;

// The battle calls take the target kind as an int, which also lets a test pass a number that has
// no kind.
constexpr int Of(Target type) {
    return static_cast<int>(type);
}

// A state that reports flying, as flights and jumps do.
class Flying : public State<Unit> {
public:
    // The value is set on entry, so a unit has to go through ChangeState before a search can see
    // it as flying.
    void EnterState(Unit* /*Owner*/) override { eState = 14; }
};

class Targeting : public BattleTest {
protected:
    // Height stays 0, so distances lie in the ground plane. A `unitType` of 2 makes the unit count
    // as a hero for the Hero target kind.
    Unit* At(Team team, float x, float z = 0.0f, int unitType = 1) {
        return AddUnit(Row(100, 1.5f, 1, 0.0f, unitType), team, glm::vec3(x, 0.0f, z));
    }
    // A unit turned to face along `facing`.
    Unit* Facing(Team team, float x, const glm::vec3& facing) {
        Unit* unit = At(team, x);
        unit->GetTransform()->SetRotation(engine::Transform::LookRotation(facing));
        return unit;
    }
};

// From the caster the enemies stand at 5, 8 and 20. Friend and enemy are relative to the asking
// unit: for `near` at x = 5 the other side is the caster, 5 away, and the ally, 8 away. That side
// has no hero, so the nearest of them, the caster, is the answer.
TEST_F(Targeting, TheStandardTargetOfEachKind) {
    Unit* caster = At(Team::Friend, 0.0f);
    Unit* ally = At(Team::Friend, -3.0f);
    Unit* near = At(Team::Enemy, 5.0f);
    Unit* hero = At(Team::Enemy, 8.0f, 0.0f, 2);
    Unit* far = At(Team::Enemy, 20.0f);
    BattleManager& battle = Battle();
    EXPECT_EQ(battle.GetSkillTarget(Of(Target::Self), caster), caster);
    EXPECT_EQ(battle.GetSkillTarget(Of(Target::NearEnemy), caster), near);
    EXPECT_EQ(battle.GetSkillTarget(Of(Target::FarEnemy), caster), far);
    EXPECT_EQ(battle.GetSkillTarget(Of(Target::NearFriend), caster), caster);  // at distance 0
    EXPECT_EQ(battle.GetSkillTarget(Of(Target::NearFriend), near), near);
    EXPECT_EQ(battle.GetSkillTarget(Of(Target::Hero), caster), hero);
    EXPECT_EQ(battle.GetSkillTarget(Of(Target::Hero), near), caster);  // no hero: the nearest
    // Non, an unhandled number and a missing caster all give null; none of them falls back on a
    // default target.
    EXPECT_EQ(battle.GetSkillTarget(Of(Target::Non), caster), nullptr);
    EXPECT_EQ(battle.GetSkillTarget(6, caster), nullptr);
    EXPECT_EQ(battle.GetSkillTarget(Of(Target::NearEnemy), nullptr), nullptr);
    (void)ally;
}

// Both enemies are exactly 5 away, so an equal distance replaces the earlier choice in the near
// search, the far search and the search state alike. The order of the list is therefore part of
// the result.
TEST_F(Targeting, OfTwoAtTheSameDistanceTheLaterInTheListWins) {
    Unit* caster = At(Team::Friend, 0.0f);
    At(Team::Enemy, 0.0f, 5.0f);
    Unit* later = At(Team::Enemy, 0.0f, -5.0f);
    EXPECT_EQ(Battle().GetSkillTarget(Of(Target::NearEnemy), caster), later);
    EXPECT_EQ(Battle().GetSkillTarget(Of(Target::FarEnemy), caster), later);
    State_SeachTarget::Instance()->EnterState(caster);
    EXPECT_EQ(caster->targetUnit.Get(), later);
}

TEST_F(Targeting, DeadAndDestroyedUnitsAndUnitsTooFarAreNotChosen) {
    Unit* caster = At(Team::Friend, 0.0f);
    Unit* gone = At(Team::Enemy, 2.0f);
    // At 9999 this unit is too far for the near search but still the answer of the far search,
    // which sets no such limit.
    Unit* beyond = At(Team::Enemy, 9999.0f);
    engine::Object::Destroy(gone->GetGameObject());  // still listed, but destroyed
    Step(1);
    // The list keeps the destroyed unit, so the searches have to skip such entries themselves.
    EXPECT_EQ(Battle().EnemyList.size(), 2u);
    EXPECT_EQ(Battle().GetSkillTarget(Of(Target::NearEnemy), caster), nullptr);
    EXPECT_EQ(Battle().GetSkillTarget(Of(Target::FarEnemy), caster), beyond);
    State_SeachTarget::Instance()->EnterState(caster);
    EXPECT_FALSE(caster->targetUnit);
    Battle().EnemyList.clear();
    EXPECT_EQ(Battle().GetSkillTarget(Of(Target::FarEnemy), caster), nullptr);
}

// The flyer is the only listed enemy and stands just 5 away, so nothing but its reported state
// keeps it from being chosen.
TEST_F(Targeting, TheSearchPassesOverFlyingAndRisingUnitsAndKeepsAnOldTarget) {
    Flying flying;
    Unit* searcher = At(Team::Friend, 0.0f);
    Unit* flyer = At(Team::Enemy, 5.0f);
    flyer->ChangeState(&flying);
    State_SeachTarget::Instance()->EnterState(searcher);
    EXPECT_FALSE(searcher->targetUnit);

    Unit* old = At(Team::Enemy, 50.0f);
    Battle().EnemyList.pop_back();  // no longer a candidate, still the searcher's target
    searcher->SetTarget(old);
    // Only the flyer is listed, so the search finds nobody and leaves the target as it was instead
    // of clearing it.
    State_SeachTarget::Instance()->EnterState(searcher);
    EXPECT_EQ(searcher->targetUnit.Get(), old);
}

// `angle` is the full opening in degrees, half of it on each side of the direction. At 90 the
// point (1, 0, 3) lies about 18 degrees off the axis and is inside, while (3, 0, 1) lies about 72
// degrees off and is outside.
struct SectorCase {
    const char* name;
    glm::vec3 point;
    float range;
    float angle;
    bool inside;
};

void PrintTo(const SectorCase& c, std::ostream* os) {
    *os << c.name;
}

class Sector : public ::testing::TestWithParam<SectorCase> {};

// The apex at the origin looking along +z.
TEST_P(Sector, HitTestsAtItsBoundaries) {
    const SectorCase& c = GetParam();
    EXPECT_EQ(CollisionManager::SectorContains(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f),
                                               c.point, c.range, c.angle),
              c.inside);
}

// The range itself is excluded: 5 of 5 is outside, 4.999 is inside, and a range of 0 holds
// nothing, not even the apex. At 180 and 360 degrees the direction plays no part, so a point
// straight behind counts. The apex has no direction of its own, so it fails a narrow sector but
// passes a half circle.
INSTANTIATE_TEST_SUITE_P(
    Targeting, Sector,
    ::testing::Values(SectorCase{"AtTheRangeIsOutside", {0.0f, 0.0f, 5.0f}, 5.0f, 360.0f, false},
                      SectorCase{"JustInsideTheRange", {0.0f, 0.0f, 4.999f}, 5.0f, 360.0f, true},
                      SectorCase{"BehindInAFullCircle", {0.0f, 0.0f, -4.0f}, 5.0f, 360.0f, true},
                      SectorCase{"BehindInAHalfCircle", {0.0f, 0.0f, -4.0f}, 5.0f, 180.0f, true},
                      SectorCase{"BehindInANarrowSector", {0.0f, 0.0f, -4.0f}, 5.0f, 90.0f, false},
                      SectorCase{"InsideANarrowSector", {1.0f, 0.0f, 3.0f}, 5.0f, 90.0f, true},
                      SectorCase{"BesideANarrowSector", {3.0f, 0.0f, 1.0f}, 5.0f, 90.0f, false},
                      SectorCase{"TheApexOfANarrowSector", {0.0f, 0.0f, 0.0f}, 5.0f, 90.0f, false},
                      SectorCase{"TheApexOfAHalfCircle", {0.0f, 0.0f, 0.0f}, 5.0f, 180.0f, true},
                      SectorCase{"ZeroRange", {0.0f, 0.0f, 0.0f}, 0.0f, 360.0f, false}),
    CaseName<SectorCase>);

// Two circles count as touching when the distance equals the sum of the radii, 2 + 3 = 5, unlike
// the sector, which leaves its range out. A missing transform on either side means no hit.
TEST_F(Targeting, AbsentTransformsAreOutsideAndRadiiTouchInclusively) {
    const CollisionManager* collisions = CollisionManager::GetInstance();
    const Unit* unit = At(Team::Friend, 0.0f);
    EXPECT_FALSE(collisions->CircularSectorCollision(nullptr, unit->GetTransform(), 5.0f, 360.0f));
    EXPECT_FALSE(collisions->CircularSectorCollision(unit->GetTransform(), nullptr, 5.0f, 360.0f));
    EXPECT_TRUE(CollisionManager::RadiusCollCheck(2.0f, 3.0f, 5.0f));
    EXPECT_FALSE(CollisionManager::RadiusCollCheck(2.0f, 3.0f, 5.01f));
}

// The target list of one ability, by its distinguish value (1 own side, 2 other side, 3 all,
// 4 self), range, angle, count, centre (0/2 the standard target, 1 the caster) and skill target.
TEST_F(Targeting, TheTargetsOfAnAbility) {
    // Seen from the target at x = 10, the ally is 8 away, the caster 10, `turnedAway` 2 and
    // `facingIt` 2.5, so a range of 5 around the target reaches only the enemies. The two facings
    // matter only for narrow angles, which are measured from the direction of the listed unit and
    // not from that of the centre.
    Unit* caster = At(Team::Friend, 0.0f);
    Unit* ally = At(Team::Friend, 2.0f);
    Unit* target = Facing(Team::Enemy, 10.0f, {1.0f, 0.0f, 0.0f});
    Unit* turnedAway = Facing(Team::Enemy, 12.0f, {1.0f, 0.0f, 0.0f});
    Unit* facingIt = Facing(Team::Enemy, 12.5f, {-1.0f, 0.0f, 0.0f});
    // The members follow the argument order of the call except for `distinguish`, which is passed
    // ahead of `count`. A count of 0 means no limit.
    struct Case {
        const char* name;
        float range, angle, distinguish;
        int count, centre, skillTarget;
        std::vector<Unit*> expected;
    };
    // A standard target is put in front of the units found around it. In a full circle the pass
    // finds it again at distance 0, hence the double entry; in a narrow sector it sits at the apex
    // and is not found again. Skill target 1 skips the entry in front. Around the caster the
    // standard target comes last and outside the count: a count of 1 stops at the caster, then the
    // target is added. A zero range or angle returns the standard target even when it is on the
    // wrong side.
    const std::vector<Case> cases = {
        {"AllReachesEveryUnitWhateverRangeAndCount",
         0.0f,
         0.0f,
         3.0f,
         1,
         2,
         2,
         {caster, ally, target, turnedAway, facingIt}},
        {"SelfReachesOnlyTheCaster", 50.0f, 360.0f, 4.0f, 0, 2, 2, {caster}},
        {"ANarrowSectorCountsOnlyUnitsFacingTheCentre",
         5.0f,
         90.0f,
         2.0f,
         0,
         2,
         2,
         {target, facingIt}},
        {"AFullCircleListsTheStandardTargetTwice",
         5.0f,
         360.0f,
         2.0f,
         0,
         2,
         2,
         {target, target, turnedAway, facingIt}},
        {"ASelfAimedSkillDoesNotListItFirst",
         5.0f,
         360.0f,
         2.0f,
         0,
         2,
         1,
         {target, turnedAway, facingIt}},
        {"TheCountEndsThePass", 5.0f, 360.0f, 2.0f, 2, 2, 1, {target, turnedAway}},
        {"DistinguishIsTruncated", 5.0f, 360.0f, 2.9f, 2, 2, 1, {target, turnedAway}},
        {"RangeZeroGivesTheStandardTargetAlone", 0.0f, 360.0f, 1.0f, 0, 2, 2, {target}},
        {"AngleZeroGivesTheStandardTargetAlone", 5.0f, 0.0f, 1.0f, 0, 2, 2, {target}},
        {"AroundTheCasterTheStandardTargetJoinsBeyondTheCount",
         5.0f,
         360.0f,
         1.0f,
         1,
         1,
         2,
         {caster, target}},
        {"AnUnknownCentreFindsNothing", 5.0f, 360.0f, 1.0f, 0, 7, 2, {}},
        {"AnUnknownDistinguishFindsNothing", 5.0f, 360.0f, 0.0f, 0, 2, 2, {}},
    };
    // One loop serves all cases, so the name is streamed into the failure message to tell which
    // one broke.
    for (const Case& c : cases) {
        EXPECT_EQ(Battle().GetSkillTargetList(caster, target, c.range, c.angle, c.distinguish,
                                              c.count, c.centre, c.skillTarget),
                  c.expected)
            << c.name;
    }
    // The buffer form reuses the caller's list.
    std::vector<Unit*> buffer = {ally};
    // The list starts with the ally in it, so the result also shows that old contents are dropped
    // first.
    Battle().GetSkillTargetList(buffer, caster, target, 5.0f, 360.0f, 4.0f, 0, 2, 2);
    EXPECT_EQ(buffer, std::vector<Unit*>{caster});
}

// The shot at x = 51 has one unit of each side 1 away, while the target is 51 away and out of
// range. The target can therefore only enter a list as the standard target, which is added after
// the units found.
TEST_F(Targeting, TheTargetsOfAProjectilesAbilityAreFoundWhereItIs) {
    Unit* friendNear = At(Team::Friend, 50.0f);
    Unit* enemyNear = At(Team::Enemy, 52.0f);
    Unit* target = At(Team::Enemy, 0.0f);
    engine::GameObject* shot = engine::GameObject::Create("Shot");
    shot->GetTransform()->SetPosition(glm::vec3(51.0f, 0.0f, 0.0f));
    auto* projectile = shot->AddComponent<ColliderProjectile>();
    // Own and other side are judged from this field, as no casting unit is passed.
    projectile->Teamtype = Team::Friend;
    BattleManager& battle = Battle();
    EXPECT_EQ(battle.GetBulletSkillTargetList(projectile, target, 5.0f, 360.0f, 2.0f, 0, 1, 2),
              (std::vector<Unit*>{enemyNear, target}));
    EXPECT_EQ(battle.GetBulletSkillTargetList(projectile, target, 5.0f, 360.0f, 1.0f, 0, 1, 2),
              (std::vector<Unit*>{friendNear, target}));
    // Self has no case of its own for a projectile.
    EXPECT_EQ(battle.GetBulletSkillTargetList(projectile, target, 5.0f, 360.0f, 4.0f, 0, 1, 2),
              std::vector<Unit*>{});
    // A zero range is decided before the distinguish value, so even 4 gives the standard target
    // here.
    EXPECT_EQ(battle.GetBulletSkillTargetList(projectile, target, 0.0f, 360.0f, 4.0f, 0, 1, 2),
              std::vector<Unit*>{target});

    // Whom a colliding projectile may touch.
    struct Case {
        float distinguish;
        bool ownSide, otherSide;
    };
    // Values other than 1, 2 and 3 touch neither side, including 4, which means the caster itself
    // in an ability's list.
    for (const Case& c : {Case{1.0f, true, false}, Case{2.0f, false, true}, Case{3.0f, true, true},
                          Case{4.0f, false, false}, Case{0.0f, false, false}}) {
        EXPECT_EQ(battle.CheckColliderBulletTarget(projectile, friendNear, c.distinguish),
                  c.ownSide)
            << c.distinguish;
        EXPECT_EQ(battle.CheckColliderBulletTarget(projectile, enemyNear, c.distinguish),
                  c.otherSide)
            << c.distinguish;
    }
    // The value 3 would allow both sides, so only the null argument can make these calls false.
    EXPECT_FALSE(battle.CheckColliderBulletTarget(nullptr, enemyNear, 3.0f));
    EXPECT_FALSE(battle.CheckColliderBulletTarget(projectile, nullptr, 3.0f));
}

// `a` and `c` share 30 HP and keep their list order whichever way the HP sort runs. The distance
// sorts return one unit instead of a list: `b` at 8 is the farthest and `c` at 2 the nearest. Self
// returns the caster although it is not in the list.
TEST_F(Targeting, SortedChoices) {
    Unit* caster = At(Team::Friend, 0.0f);
    Unit* a = At(Team::Enemy, 4.0f);
    Unit* b = At(Team::Enemy, 8.0f);
    Unit* c = At(Team::Enemy, 2.0f);
    a->SetCurrentHP(30);
    b->SetCurrentHP(90);
    c->SetCurrentHP(30);
    b->myUnitData.attack = 50;
    using Sort = ZUG::eSkillTargetSortType;
    struct Case {
        Sort sort;
        std::vector<Unit*> expected;
    };
    for (const Case& k :
         {Case{Sort::Self, {caster}}, Case{Sort::HightHp, {b, a, c}}, Case{Sort::LowHp, {a, c, b}},
          Case{Sort::HightAttackDamage, {a, c, b}}, Case{Sort::LowAttackDamage, {b, a, c}},
          Case{Sort::HighDistance, {b}}, Case{Sort::LowDistance, {c}}, Case{Sort::Non, {}}}) {
        // Rebuilt for each case because the call empties the list it is given.
        std::vector<Unit*> list = {a, b, c};
        const auto sorted = Battle().GetSkillTargetSort(list, caster, static_cast<int>(k.sort));
        ASSERT_TRUE(sorted.has_value());
        EXPECT_EQ(*sorted, k.expected) << static_cast<int>(k.sort);
        EXPECT_TRUE(list.empty());
    }
    // An empty input gives no value at all, which differs from Non above, where a value is present
    // but holds an empty list.
    std::vector<Unit*> empty;
    EXPECT_FALSE(Battle().GetSkillTargetSort(empty, caster, 1).has_value());
}

TEST_F(Targeting, PointerRaysFindTaggedObjectsAndTheirHitPoints) {
    CollisionManager* rays = CollisionManager::GetInstance();
    // A point of 999 on each axis means that nothing was hit. The terrain ray below answers a miss
    // with the origin instead, so a caller has to know which of the two it asked.
    EXPECT_EQ(rays->RayHitPoint(), glm::vec3(999.0f));  // no camera
    engine::GameObject* eye = engine::GameObject::Create("Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    H().GetInput().MoveTo({540.0f, 960.0f});  // the middle of the screen, straight ahead
    Step(1);
    EXPECT_EQ(rays->RayHitPoint(), glm::vec3(999.0f));  // empty sky
    EXPECT_EQ(rays->CollRayToTerrainPos(), glm::vec3(0.0f));

    HeroUnit* hero =
        AddUnit<HeroUnit>(Row(100, 1.5f, 1, 0.0f, 2), Team::Friend, glm::vec3(0.0f, 0.0f, 50.0f));
    // The rays look for objects by tag, so the hero has to carry the tag before the first check.
    hero->GetGameObject()->SetTag("Player");
    EXPECT_TRUE(rays->CheckCollRay("Player"));
    EXPECT_EQ(rays->RayHitObject(), hero->GetGameObject());
    EXPECT_EQ(rays->CollRayToHeroUnitObject(), hero);
    EXPECT_EQ(rays->CollRayToUnitObject("Player"), hero);
    EXPECT_EQ(rays->CollRayToUnitObject("Enemy"), nullptr);
    // The ray runs level at height 0, so the y of 2 shows that the returned point is lifted above
    // the actual hit.
    const glm::vec3 raised = rays->RayHitPoint();
    EXPECT_NEAR(raised.z, 45.0f, 1e-3f);  // the sphere of radius 5 is met 5 before its centre
    EXPECT_NEAR(raised.y, 2.0f, 1e-3f);
    // A failed check also clears the remembered object; otherwise the hero of the earlier check
    // would still be reported.
    EXPECT_FALSE(rays->CheckCollRay("Tile"));
    EXPECT_EQ(rays->RayHitObject(), nullptr);
}

}  // namespace
}  // namespace battletest
