if(CMAKE_CROSSCOMPILING AND WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/../cmake/GoogleTestFromSource.cmake)
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# The model needs no display: plain, fast and run in parallel.
add_executable(model_tests
  ${CMAKE_CURRENT_LIST_DIR}/model/capacity_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/model/catalogue_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/model/parse_count_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/model/raid_groups_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/model/recalculation_test.cpp)
target_link_libraries(model_tests PRIVATE orvenly_model GTest::gtest_main)
gtest_discover_tests(model_tests DISCOVERY_MODE PRE_TEST PROPERTIES LABELS model)

# Hardware against software extended precision; needs Boost.Multiprecision and an x87
# long double to compare with.
find_package(Boost 1.71)
if(Boost_FOUND AND CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|i.86|AMD64")
  add_executable(differential_tests ${CMAKE_CURRENT_LIST_DIR}/model/differential_test.cpp)
  target_link_libraries(differential_tests PRIVATE orvenly_model Boost::headers GTest::gtest_main)
  add_test(NAME differential_tests COMMAND differential_tests)
  set_tests_properties(differential_tests PROPERTIES TIMEOUT 600)
endif()

