set(SUBSYSTEM_SOURCES
  UIManager.cpp
)
