set(SUBSYSTEM_TEST_SOURCES
  GrowthGuideTest.cpp
  MailboxTest.cpp
  MissionUITest.cpp
)
