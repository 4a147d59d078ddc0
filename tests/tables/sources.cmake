set(SUBSYSTEM_TEST_SOURCES
  ContentAssetsTest.cpp
  EncryptAESTest.cpp
  GameBalanceTest.cpp
  GameFunctionTest.cpp
  IdleChestRewardTest.cpp
  JsonParserTest.cpp
  LocalizationContentTest.cpp
  MathUtil_EaseTest.cpp
  MonoSingletonTest.cpp
  RecursiveLockTest.cpp
  StaticTableLookupTest.cpp
  StaticTableRowsTest.cpp
)


# The text packer refuses a source with a repeated key or a missing text, naming the key.
if(TARGET zug_pack)
  foreach(fixture duplicate_key missing_language missing_column)
    add_test(NAME TextPacker.Refuses_${fixture}
      COMMAND zug_pack --settings ${PROJECT_SOURCE_DIR}/content/settings.json
              --out ${CMAKE_CURRENT_BINARY_DIR}/text_packer_${fixture}
              texts=${CMAKE_CURRENT_LIST_DIR}/resources/texts/${fixture})
  endforeach()
  set_tests_properties(TextPacker.Refuses_duplicate_key PROPERTIES
    PASS_REGULAR_EXPRESSION "the key \"20056\" is repeated \\(first on line 3\\)")
  set_tests_properties(TextPacker.Refuses_missing_language PROPERTIES
    PASS_REGULAR_EXPRESSION "the key \"20077\" has no text for \"th\"")
  set_tests_properties(TextPacker.Refuses_missing_column PROPERTIES
    PASS_REGULAR_EXPRESSION "no column for the language \"vn\"")
endif()
