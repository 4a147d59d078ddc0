set(SUBSYSTEM_TEST_SOURCES
  CommonUiPrefabTest.cpp
  PopupControlUITest.cpp
  PopupSimpleTest.cpp
  TextComponentsTest.cpp
  WidgetTest.cpp
)
