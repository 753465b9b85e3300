# Header-only libraries for a cross-build to Windows, taken from the build machine's Debian
# packages. Putting /usr/include on the include path would let glibc's headers shadow mingw's,
# so each library's own folder is linked into a staging folder that is searched instead, and
# find_package() is answered by a small config file with the host package's own version check.
#
# To add one: its package name, its target and its folder under /usr/include.
set(ORVENLY_HOST_HEADER_LIBRARIES
  "CLI11 CLI11::CLI11 CLI"
  "nlohmann_json nlohmann_json::nlohmann_json nlohmann")

if(CMAKE_VERSION VERSION_LESS 3.24)
  message(FATAL_ERROR "Cross-building for Windows needs CMake 3.24 or later (find_package redirects)")
endif()

set(ORVENLY_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${ORVENLY_HOST_HEADERS})
foreach(entry IN LISTS ORVENLY_HOST_HEADER_LIBRARIES)
  separate_arguments(entry)
  list(GET entry 0 package)
  list(GET entry 1 target)
  list(GET entry 2 folder)
  file(GLOB version_file /usr/share/cmake/${package}/${package}ConfigVersion.cmake
                         /usr/lib/cmake/${package}/${package}ConfigVersion.cmake)
  if(NOT IS_DIRECTORY /usr/include/${folder} OR NOT version_file)
    continue()  # not installed: find_package() reports it as usual
  endif()
  list(GET version_file 0 version_file)
  file(CREATE_LINK /usr/include/${folder} ${ORVENLY_HOST_HEADERS}/${folder} SYMBOLIC)
  string(TOLOWER ${package} config_name)
  file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/${config_name}-config.cmake
    "if(NOT TARGET ${target})\n"
    "  add_library(${target} INTERFACE IMPORTED)\n"
    "  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${ORVENLY_HOST_HEADERS})\n"
    "endif()\n")
  file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/${config_name}-config-version.cmake
    "include(${version_file})\n")
endforeach()
