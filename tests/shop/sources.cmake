set(SUBSYSTEM_TEST_SOURCES
  SecretShopScreenTest.cpp
)
