set(SUBSYSTEM_SOURCES
  DailyInfo.cpp
  MissionRet.cpp
  RaidInfo.cpp
  RecievedLevel.cpp
)
