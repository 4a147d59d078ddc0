set(SUBSYSTEM_SOURCES
  ArenaSelectUI.cpp
  RankingUI.cpp
)
