set(SUBSYSTEM_SOURCES
  GameData.cpp
)
