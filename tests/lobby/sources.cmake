set(SUBSYSTEM_TEST_SOURCES
  HomeScreenTest.cpp
  LobbyHubTest.cpp
  UIManagerTest.cpp
)
