set(SUBSYSTEM_SOURCES
  RewardChest.cpp
  UIManager.cpp
  UserRewardChest.cpp
)
