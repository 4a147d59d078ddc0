set(SUBSYSTEM_TEST_SOURCES
  HomeScreenTest.cpp
  LobbyChestTest.cpp
  LobbyHubTest.cpp
  UIManagerTest.cpp
)
