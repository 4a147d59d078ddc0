# Tests of the core alone (core_tests: no screen is linked). The battle fixture and the
# screenless battle serve both programs: in game_tests the screenless battle is also played in
# the real battle scene, to compare.
set(SUBSYSTEM_TEST_SOURCES
  AnimationTest.cpp
  BattleFixture.cpp
  BuffTest.cpp
  DamageTest.cpp
  EffectManagerTest.cpp
  MovementTest.cpp
  ProjectileTest.cpp
  ScreenlessBattleTest.cpp
  SkillAbilityTest.cpp
  SkillCooldownTest.cpp
  SkillStateTest.cpp
  StateMachineTest.cpp
  TargetingTest.cpp
  TestSceneTest.cpp
)
# Tests of the core together with its screens (game_tests).
set(SUBSYSTEM_SCREEN_TEST_SOURCES
  BattleContentTest.cpp
  BattleFixture.cpp
  BattleFlowTest.cpp
  BoardTest.cpp
  DeathTest.cpp
  HeadlessBattleTest.cpp
  ScreenlessBattleTest.cpp
  UnitTest.cpp
)

