set(SUBSYSTEM_TEST_SOURCES
  BossRaidScreenTest.cpp
  DailyDungeonScreenTest.cpp
  ExpeditionScreenTest.cpp
)
