set(SUBSYSTEM_TEST_SOURCES
  GameDataTest.cpp
)
