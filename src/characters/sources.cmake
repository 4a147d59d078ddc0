set(SUBSYSTEM_SOURCES
  PlayerInfoUnitItem.cpp
  PlayerInfoUI.cpp
  VikingListUI.cpp
)
