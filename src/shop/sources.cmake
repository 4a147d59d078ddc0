set(SUBSYSTEM_SOURCES
  GachaUI.cpp
  SecretShopItem.cpp
  SecretShopUI.cpp
  ShopUI.cpp
)
