set(SUBSYSTEM_SOURCES
  EncryptAES.cpp
  JsonParser.cpp
)
