set(SUBSYSTEM_TEST_SOURCES
  GamebaseManagerTest.cpp
  LoginSceneTest.cpp
  PlatformStandInsTest.cpp
  PushManagerTest.cpp
)
