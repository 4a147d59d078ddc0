set(SUBSYSTEM_TEST_SOURCES
  EncryptAESTest.cpp
  JsonParserTest.cpp
  MonoSingletonTest.cpp
)
