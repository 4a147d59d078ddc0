set(SUBSYSTEM_TEST_SOURCES
  GameDataTest.cpp
  GameNetworkTest.cpp
  GameNetworkTlsTest.cpp
  RequestRoutineTest.cpp
)
