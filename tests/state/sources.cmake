set(SUBSYSTEM_TEST_SOURCES
  GameDataMoneyTest.cpp
  GameDataStartTest.cpp
  GameDataTest.cpp
  LocalFileTest.cpp
  ServerClockTest.cpp
)
