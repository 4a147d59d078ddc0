set(SUBSYSTEM_SOURCES
  GachaUI.cpp
  SecretShopUI.cpp
  ShopUI.cpp
)
