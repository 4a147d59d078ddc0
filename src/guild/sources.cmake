set(SUBSYSTEM_SOURCES
  Chat.cpp
  ChatData.cpp
)
