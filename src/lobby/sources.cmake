set(SUBSYSTEM_SOURCES
  LobbyComponents.cpp
  UIManager.cpp
)
