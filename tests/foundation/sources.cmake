set(SUBSYSTEM_TEST_SOURCES
  EncryptAESTest.cpp
  GameBalanceTest.cpp
  JsonParserTest.cpp
  MonoSingletonTest.cpp
  StaticTableLookupTest.cpp
  StaticTableRowsTest.cpp
)
