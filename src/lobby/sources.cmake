set(SUBSYSTEM_SOURCES
  LobbyComponents.cpp
  RewardChest.cpp
  UIManager.cpp
  UserRewardChest.cpp
)
