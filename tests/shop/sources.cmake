set(SUBSYSTEM_TEST_SOURCES
  DailyDealTest.cpp
  GachaResultTest.cpp
  PremiumGachaTest.cpp
  ShopBuyPopupTest.cpp
  ShopItemTest.cpp
  ShopScreenTest.cpp
)
