set(SUBSYSTEM_SOURCES
  SecretShopUI.cpp
  ShopUI.cpp
)
