set(SUBSYSTEM_TEST_SOURCES
  LobbyHubTest.cpp
  UIManagerTest.cpp
)
