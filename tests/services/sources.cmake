set(SUBSYSTEM_TEST_SOURCES
  GamebaseManagerTest.cpp
  SoundManagerTest.cpp
)
