set(SUBSYSTEM_TEST_SOURCES
  ChatUITest.cpp
  GuildChatTest.cpp
  OneLineChatTest.cpp
)
