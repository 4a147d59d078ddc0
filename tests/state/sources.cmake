# Tests of the core alone (core_tests: no screen is linked).
set(SUBSYSTEM_TEST_SOURCES
  BonusEventTest.cpp
  GameDataMoneyTest.cpp
  GameDataStartTest.cpp
  GameDataTest.cpp
  GameNetworkTest.cpp
  GameNetworkTlsTest.cpp
  InventoryDataListTest.cpp
  LocalFileTest.cpp
  LocalManagerTest.cpp
  PushManagerTest.cpp
  RankingModelTest.cpp
  ReplyTextTest.cpp
  RequestFamiliesTlsTest.cpp
  RequestRoutineTest.cpp
  RereadsInFlightTest.cpp
  UserSettingTest.cpp
  UserShopDataTest.cpp
)
# Tests of the core together with its screens (game_tests).
set(SUBSYSTEM_SCREEN_TEST_SOURCES
  AdventureRequestsTest.cpp
  ArenaRequestsTest.cpp
  EventRequestsTest.cpp
  GameDataBookkeepingTest.cpp
  GuildRequestsTest.cpp
  IdleChestTest.cpp
  LegacyArmyTest.cpp
  MailRequestsTest.cpp
  RankRequestsTest.cpp
  ServerClockTest.cpp
  ShopRequestsTest.cpp
  StageRequestsTest.cpp
  UserRequestsTest.cpp
)

