set(SUBSYSTEM_TEST_SOURCES
  ContentDocumentsTest.cpp
  GameBootTest.cpp
)
