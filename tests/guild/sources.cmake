set(SUBSYSTEM_TEST_SOURCES
  GuildInformationTest.cpp
  GuildListTest.cpp
  GuildMemberTest.cpp
  GuildNamePopupTest.cpp
  GuildRewardTest.cpp
  GuildWindowTest.cpp
)
