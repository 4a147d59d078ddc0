set(SUBSYSTEM_TEST_SOURCES
  LoginSceneTest.cpp
  OptionUITest.cpp
  PlatformStandInsTest.cpp
)
