# The Debian package and what a Debian package carries besides the programs: manual pages, the
# copyright file and a changelog, compressed as Debian's tools expect. Linux only.

find_program(HELP2MAN help2man REQUIRED)
find_program(GZIP gzip REQUIRED)

set(ORVENLY_PACKAGE_NAME orvenly)
set(ORVENLY_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/${ORVENLY_PACKAGE_NAME})
set(doc_build_dir ${CMAKE_CURRENT_BINARY_DIR}/package-docs)
file(MAKE_DIRECTORY ${doc_build_dir})

# The changelog's latest entry names the version being packaged.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS packaging/changelog)
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog latest_entry LIMIT_COUNT 1)
if(NOT latest_entry MATCHES "^${ORVENLY_PACKAGE_NAME} \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog starts with '${latest_entry}', not version ${PROJECT_VERSION}")
endif()

# The pages of orvenly-cli and orvenly-planner are made from their --help and --version.
# help2man runs the program through a shell, so each gets a wrapper that starts the build's
# program, through the emulator when the build is for another machine.
function(orvenly_help2man_page target name)
  set(command "")
  foreach(word IN LISTS CMAKE_CROSSCOMPILING_EMULATOR ITEMS "$<TARGET_FILE:${target}>")
    string(APPEND command " '${word}'")
  endforeach()
  file(GENERATE OUTPUT ${doc_build_dir}/${target}-for-help2man
       CONTENT "#!/bin/sh\nexec${command} \"$@\"\n"
       FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                        WORLD_READ WORLD_EXECUTE)
  add_custom_command(
    OUTPUT ${doc_build_dir}/${target}.1.gz
    COMMAND ${HELP2MAN} --no-info --no-discard-stderr --section=1 "--name=${name}"
            --include=${CMAKE_CURRENT_SOURCE_DIR}/packaging/${target}.h2m
            --output=${doc_build_dir}/${target}.1 ${doc_build_dir}/${target}-for-help2man
    COMMAND ${GZIP} -9nf ${doc_build_dir}/${target}.1
    DEPENDS ${target} ${CMAKE_CURRENT_SOURCE_DIR}/packaging/${target}.h2m
    COMMENT "Writing the manual page of ${target}"
    VERBATIM)
endfunction()
orvenly_help2man_page(orvenly-cli "storage capacity of one aggregate, as the Orvenly dialog computes it")
orvenly_help2man_page(orvenly-planner "every disk model planned side by side for one storage aggregate")

# Dated like help2man's page: the month of the build, or of SOURCE_DATE_EPOCH when it is set.
string(TIMESTAMP ORVENLY_MANUAL_DATE "%B %Y" UTC)
configure_file(packaging/orvenly.1.in ${doc_build_dir}/orvenly.1 @ONLY)
add_custom_command(
  OUTPUT ${doc_build_dir}/orvenly.1.gz
  COMMAND ${GZIP} -9nkf ${doc_build_dir}/orvenly.1
  DEPENDS ${doc_build_dir}/orvenly.1
  VERBATIM)
add_custom_command(
  OUTPUT ${doc_build_dir}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog ${doc_build_dir}
  COMMAND ${GZIP} -9nf ${doc_build_dir}/changelog
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog
  VERBATIM)
set(manual_pages orvenly.1.gz orvenly-cli.1.gz orvenly-planner.1.gz)
list(TRANSFORM manual_pages PREPEND ${doc_build_dir}/)
add_custom_target(package_documents ALL DEPENDS ${manual_pages} ${doc_build_dir}/changelog.gz)

install(FILES ${manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES packaging/copyright ${doc_build_dir}/changelog.gz DESTINATION ${ORVENLY_DOC_DIR})

# A Debian package whose dependencies dpkg-shlibdeps works out from the binaries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${ORVENLY_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "The Orvenly developers")
set(CPACK_PACKAGE_CONTACT "The Orvenly developers <orvenly@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://orvenly.example.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Storage capacity calculator for one aggregate")
# Lines of at most 80 characters, as Debian's package descriptions have.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Orvenly works out how much space the disks of one storage aggregate give."
  "From the number of disks, the disk model, the spare and root-volume disks,"
  "the RAID type, the RAID-group size and three reserves it shows the raw,"
  "base-2, right-sized and usable capacity, the RAID-group size rules for the"
  "disk class and a proposed RAID-group layout."
  ""
  "The package holds the desktop calculator; orvenly-cli, the same"
  "calculation for scripts, with text, CSV and JSON output; and the planner,"
  "orvenly-planner, which plans every disk model side by side in a window of"
  "its own, finds the disks a usable capacity needs, shows where the capacity"
  "goes and exports the plans as CSV, SVG and an HTML report.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A cross build's package is for the compiler's target, not for the machine that builds it.
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_LIBRARY_ARCHITECTURE)
  execute_process(COMMAND dpkg-architecture -t ${CMAKE_LIBRARY_ARCHITECTURE} -qDEB_HOST_ARCH
    OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE deb_arch_status ERROR_QUIET)
  if(NOT deb_arch_status EQUAL 0)
    unset(CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
    message(WARNING "dpkg-architecture (Debian: dpkg-dev) names no Debian architecture for "
      "${CMAKE_LIBRARY_ARCHITECTURE}: a Debian package built here would be marked for this machine")
  endif()
endif()
include(CPack)
