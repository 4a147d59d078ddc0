set(SUBSYSTEM_TEST_SOURCES
  AdventureHubTest.cpp
  HomeScreenTest.cpp
  LobbyChestTest.cpp
  LobbyHubTest.cpp
  StageStripTest.cpp
  UIManagerTest.cpp
)
