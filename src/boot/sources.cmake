set(SUBSYSTEM_SOURCES
  GameBoot.cpp
)
