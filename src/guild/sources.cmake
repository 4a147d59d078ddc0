set(SUBSYSTEM_SOURCES
  Chat.cpp
)
