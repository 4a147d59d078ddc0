set(SUBSYSTEM_TEST_SOURCES
  ArenaLoadingTest.cpp
  ArenaScreenTest.cpp
  ArenaSeasonTest.cpp
  MatchListTest.cpp
  ProfilePopupTest.cpp
  RankRowTest.cpp
)
