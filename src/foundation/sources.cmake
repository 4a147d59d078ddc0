set(SUBSYSTEM_SOURCES
  EncryptAES.cpp
  JsonParser.cpp
  ResourceManager.cpp
)
