set(SUBSYSTEM_TEST_SOURCES
  GrowthGuideTest.cpp
  MissionUITest.cpp
)
