set(SUBSYSTEM_SOURCES
  GameAnalytic.cpp
  PushManager.cpp
)
