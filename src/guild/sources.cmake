set(SUBSYSTEM_SOURCES
  Chat.cpp
  ChatData.cpp
  ChatUI.cpp
  GuildUI.cpp
)
