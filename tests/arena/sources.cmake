set(SUBSYSTEM_TEST_SOURCES
  ArenaSeasonTest.cpp
)
