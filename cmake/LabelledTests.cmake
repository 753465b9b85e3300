# Every test carries labels for what it is and where it can run, and the legs of the suite pick
# their tests by those labels alone, so that a new test needs no edit of any leg:
#
#   what it is     model, planning, cli, dialog, e2e, a11y, theme, install, package, windows,
#                  planner and export (the planner's capacity picture and its exports),
#                  fuzz, ..., and locale for a suite run once more in another C-library locale
#   where it runs  headless  needs no display, runs in parallel with the others
#                  display   needs an X display. A display's input, focus and screen are
#                            global, so each such test gets a fresh Xvfb of its own (SCREEN sets
#                            its size, 1280x1024 unless given) and they run side by side; under
#                            Wine, whose programs share one desktop per prefix, each gets a copy
#                            of the tree's prefix with a server of its own too
#                  cross     runs in a cross-built tree too, under its emulator (qemu, Wine); a
#                            test without it starts the tree's programs directly, as only the
#                            build machine's own tree can, and a cross-built tree leaves it out
#
#   orvenly_add_test(NAME name KIND kind... [DISPLAY [SCREEN WxH]] [CROSS] COMMAND command...
#                    [WORKING_DIRECTORY dir] [ENVIRONMENT var=value...] [TIMEOUT seconds])
#   orvenly_discover_tests(target KIND kind... [CROSS])    each GoogleTest case a test (headless)

get_filename_component(ORVENLY_OWN_DISPLAY ${CMAKE_CURRENT_LIST_DIR}/../tests/tools/own_display.sh
  ABSOLUTE)
get_filename_component(ORVENLY_OWN_DESKTOP ${CMAKE_CURRENT_LIST_DIR}/../tests/windows/own_desktop.sh
  ABSOLUTE)

function(orvenly_add_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "DISPLAY;CROSS" "NAME;WORKING_DIRECTORY;TIMEOUT;SCREEN"
    "KIND;COMMAND;ENVIRONMENT")
  if(NOT arg_NAME OR NOT arg_KIND OR NOT arg_COMMAND OR arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "orvenly_add_test(NAME name KIND kind... [DISPLAY] [CROSS] COMMAND ...): "
      "${arg_NAME} ${arg_UNPARSED_ARGUMENTS}")
  endif()
  set_property(GLOBAL APPEND PROPERTY ORVENLY_LABELLED_TESTS ${arg_NAME})
  if(CMAKE_CROSSCOMPILING AND NOT arg_CROSS)
    return()
  endif()

  set(labels ${arg_KIND})
  set(environment ${arg_ENVIRONMENT})
  if(arg_DISPLAY)
    list(APPEND labels display)
    if(ORVENLY_SANITIZE)
      # GTK, fontconfig and the X libraries keep caches until exit that LeakSanitizer would
      # report; leaks are still checked in the headless tests, and every other sanitizer finding
      # stays fatal.
      list(APPEND environment ASAN_OPTIONS=detect_leaks=0)
    endif()
  else()
    list(APPEND labels headless)
  endif()
  if(arg_CROSS)
    list(APPEND labels cross)
  endif()

  set(command ${arg_COMMAND})
  if(arg_DISPLAY)
    # ctest runs a target named first under the emulator; behind the wrapper it must be named.
    list(GET command 0 first)
    if(TARGET ${first})
      list(REMOVE_AT command 0)
      list(PREPEND command ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${first}>)
    endif()
    set(screen)
    if(arg_SCREEN)
      set(screen --screen ${arg_SCREEN})
    endif()
    if(WIN32)
      list(PREPEND command ${ORVENLY_OWN_DESKTOP} ${screen})
    else()
      list(PREPEND command ${ORVENLY_OWN_DISPLAY} ${screen})
    endif()
  endif()

  set(directory)
  if(arg_WORKING_DIRECTORY)
    set(directory WORKING_DIRECTORY ${arg_WORKING_DIRECTORY})
  endif()
  add_test(NAME ${arg_NAME} COMMAND ${command} ${directory})
  set_tests_properties(${arg_NAME} PROPERTIES LABELS "${labels}")
  if(environment)
    set_tests_properties(${arg_NAME} PROPERTIES ENVIRONMENT "${environment}")
  endif()
  if(arg_TIMEOUT)
    set_tests_properties(${arg_NAME} PROPERTIES TIMEOUT ${arg_TIMEOUT})
  endif()
endfunction()

function(orvenly_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "CROSS" "" "KIND")
  if(NOT arg_KIND OR arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "orvenly_discover_tests(target KIND kind... [CROSS]): ${target} ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(CMAKE_CROSSCOMPILING AND NOT arg_CROSS)
    return()
  endif()
  set(labels ${arg_KIND} headless)
  if(arg_CROSS)
    list(APPEND labels cross)
  endif()
  # The cases are listed when ctest runs, by then under the emulator in a cross-built tree.
  # gtest_discover_tests' PROPERTIES would split the list of labels into further property names,
  # so the labels are set by a script of our own that ctest reads after the cases are listed.
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST TEST_LIST ${target}_cases)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_labels.cmake)
  file(WRITE ${script} "if(${target}_cases)\n"
    "  set_tests_properties(\${${target}_cases} PROPERTIES LABELS \"${labels}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

# Fails the configuration where a test was added without its labels, in the folder given and every
# folder below it; a leg would otherwise never pick that test.
function(orvenly_check_test_labels directory)
  get_property(labelled GLOBAL PROPERTY ORVENLY_LABELLED_TESTS)
  get_property(tests DIRECTORY ${directory} PROPERTY TESTS)
  foreach(test IN LISTS tests)
    if(NOT test IN_LIST labelled)
      message(FATAL_ERROR "The test ${test} in ${directory} was added without its labels: "
        "add it with orvenly_add_test() (cmake/LabelledTests.cmake)")
    endif()
  endforeach()
  get_property(folders DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(folder IN LISTS folders)
    orvenly_check_test_labels(${folder})
  endforeach()
endfunction()
