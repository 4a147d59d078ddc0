set(SUBSYSTEM_TEST_SOURCES
  UIManagerTest.cpp
)
