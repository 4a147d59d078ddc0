set(SUBSYSTEM_SOURCES
  HeroUnitHpBar.cpp
  IngameUnitStar.cpp
  StageUIController.cpp
)
