set(SUBSYSTEM_SOURCES
  Placeholder.cpp
)
