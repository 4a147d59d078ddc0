set(SUBSYSTEM_SOURCES
  AdManager.cpp
  FacebookVideoAD.cpp
  GamebaseManager.cpp
  MaxSDKRewardedAds.cpp
  ResourceManager.cpp
  SoundManager.cpp
)
