set(SUBSYSTEM_TEST_SOURCES
  GamebaseManagerTest.cpp
  LoginSceneTest.cpp
  OptionUITest.cpp
  PlatformStandInsTest.cpp
  PushManagerTest.cpp
)
