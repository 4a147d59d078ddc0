set(SUBSYSTEM_TEST_SOURCES
  BattleHudTest.cpp
  BattleWidgetsTest.cpp
  MergeBoardTest.cpp
)
