set(SUBSYSTEM_TEST_SOURCES
  GrowthGuideTest.cpp
  LevelPassTest.cpp
  MailboxTest.cpp
  MissionUITest.cpp
)
