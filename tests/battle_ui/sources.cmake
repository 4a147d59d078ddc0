set(SUBSYSTEM_TEST_SOURCES
  BattleHudTest.cpp
  BattleLessonsTest.cpp
  BattleWidgetsTest.cpp
  MergeBoardTest.cpp
)
