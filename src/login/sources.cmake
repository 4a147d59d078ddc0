set(SUBSYSTEM_SOURCES
  GameAnalytic.cpp
  GamebaseManager.cpp
  PushManager.cpp
)
