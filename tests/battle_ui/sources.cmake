set(SUBSYSTEM_TEST_SOURCES
  ArenaRaidResultTest.cpp
  BattleHudTest.cpp
  BattleWidgetsTest.cpp
  GoldGachaTest.cpp
  StageResultPopupTest.cpp
)
