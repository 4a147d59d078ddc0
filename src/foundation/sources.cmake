set(SUBSYSTEM_SOURCES
  ResourceManager.cpp
)
