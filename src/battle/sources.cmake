set(SUBSYSTEM_SOURCES
  Unit.cpp
)
