set(SUBSYSTEM_TEST_SOURCES
  GuildWindowTest.cpp
)
