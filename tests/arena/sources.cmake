set(SUBSYSTEM_TEST_SOURCES
  ArenaScreenTest.cpp
  ArenaSeasonTest.cpp
  MatchListTest.cpp
)
