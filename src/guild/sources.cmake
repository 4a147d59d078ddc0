set(SUBSYSTEM_SOURCES
  ChatUI.cpp
  GuildUI.cpp
)
