set(SUBSYSTEM_SOURCES
  GamebaseManager.cpp
  PushManager.cpp
)
