# Debian has no Windows build of GoogleTest, but its source (package googletest): build that with
# the cross compiler and name its libraries as find_package(GTest) would.
if(NOT TARGET GTest::gtest)
  set(ORVENLY_GOOGLETEST_SOURCE /usr/src/googletest/googletest CACHE PATH "GoogleTest's source")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${ORVENLY_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  add_library(GTest::gtest ALIAS gtest)
  add_library(GTest::gtest_main ALIAS gtest_main)
endif()
