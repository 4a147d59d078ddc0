set(SUBSYSTEM_TEST_SOURCES
  GamebaseManagerTest.cpp
  PushManagerTest.cpp
)
