set(SUBSYSTEM_SOURCES
  PlayerInfoUI.cpp
  VikingListUI.cpp
)
