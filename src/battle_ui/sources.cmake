set(SUBSYSTEM_SOURCES
  BattleUIComponents.cpp
  HeroUnitHpBar.cpp
  IngameUnitStar.cpp
  StageUIController.cpp
)
