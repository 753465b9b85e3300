# Cross-compiles for 64-bit Windows with Debian's mingw-w64. The posix thread model: GCC's win32
# variant has no std::thread or std::mutex, which wxWidgets needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ORVENLY_MINGW x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${ORVENLY_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ORVENLY_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${ORVENLY_MINGW}-windres)

# Libraries and headers from mingw's tree and the static wxMSW only (ORVENLY_WXMSW_PREFIX, where
# scripts/build-windows.sh installed it); programs (wx-config, wine) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${ORVENLY_MINGW})
if(ORVENLY_WXMSW_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${ORVENLY_WXMSW_PREFIX})
  # Forced: a wxMSW built with other flags has a folder of its own, which a tree configured
  # before must follow.
  set(wxWidgets_CONFIG_EXECUTABLE ${ORVENLY_WXMSW_PREFIX}/bin/wx-config CACHE FILEPATH
      "wx-config of the static wxMSW" FORCE)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static C and C++ runtimes: the programs need no DLL beside them. A release is stripped.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")

# Tests and test discovery run the Windows programs under Wine.
find_program(ORVENLY_WINE wine)
if(ORVENLY_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ORVENLY_WINE})
endif()
