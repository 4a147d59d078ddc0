set(SUBSYSTEM_SOURCES
  EffectAutoDestroy.cpp
  EffectManager.cpp
  EncryptAES.cpp
  JsonParser.cpp
  ResourceManager.cpp
  SoundManager.cpp
)
