set(SUBSYSTEM_SOURCES
  DailyInfo.cpp
  MissionRet.cpp
  RecievedLevel.cpp
)
