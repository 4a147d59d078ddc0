set(SUBSYSTEM_SOURCES
  ArenaSelectUI.cpp
  BossRaidRankUI.cpp
  RankingUI.cpp
)
