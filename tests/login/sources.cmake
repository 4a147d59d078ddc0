set(SUBSYSTEM_TEST_SOURCES
  PushManagerTest.cpp
)
