set(SUBSYSTEM_TEST_SOURCES
  BattleHudTest.cpp
)
