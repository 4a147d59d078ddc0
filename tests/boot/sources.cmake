set(SUBSYSTEM_TEST_SOURCES
  GameBootTest.cpp
)
# Every shipped document, with every component type of the game known (game_tests).
set(SUBSYSTEM_SCREEN_TEST_SOURCES
  ContentDocumentsTest.cpp
)
