set(SUBSYSTEM_TEST_SOURCES
  MonoSingletonTest.cpp
)
