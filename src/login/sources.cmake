set(SUBSYSTEM_SOURCES
  PushManager.cpp
)
