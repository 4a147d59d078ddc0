set(SUBSYSTEM_SOURCES
  BossRaidReward.cpp
  DailyDungeonReward.cpp
  DailyDungeonRewardData.cpp
  ReciveStageReward.cpp
)
