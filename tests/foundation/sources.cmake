set(SUBSYSTEM_TEST_SOURCES
  EffectManagerTest.cpp
  EncryptAESTest.cpp
  JsonParserTest.cpp
  MonoSingletonTest.cpp
  SoundManagerTest.cpp
)
