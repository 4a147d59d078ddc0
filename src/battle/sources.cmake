set(SUBSYSTEM_SOURCES
  ReciveStageReward.cpp
)
