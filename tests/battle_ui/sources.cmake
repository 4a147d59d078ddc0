set(SUBSYSTEM_TEST_SOURCES
  BattleHudOverlaysTest.cpp
  BattleHudRulesTest.cpp
  BattleHudTest.cpp
  BattleWidgetsTest.cpp
)
