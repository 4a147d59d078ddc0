set(SUBSYSTEM_TEST_SOURCES
  BossRaidScreenTest.cpp
  ExpeditionScreenTest.cpp
)
