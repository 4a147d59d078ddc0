set(SUBSYSTEM_TEST_SOURCES
  BattleHudOverlaysTest.cpp
  BattleHudRulesTest.cpp
  BattleHudTest.cpp
  BattleLessonsTest.cpp
  BattleWidgetsTest.cpp
  MergeBoardTest.cpp
)
