# Cross-builds for 64-bit Arm Linux with Debian's cross compiler and the arm64 multiarch
# libraries (dpkg --add-architecture arm64; g++-aarch64-linux-gnu qemu-user
# libwxgtk3.2-dev:arm64 libgtk-3-dev:arm64 libgtest-dev:arm64 libboost-dev:arm64).
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(ORVENLY_CROSS_TRIPLET aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${ORVENLY_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${ORVENLY_CROSS_TRIPLET}-g++)

# Test programs run under user-mode qemu, called directly: containers have no binfmt handler.
# No -L sysroot: the multiarch libraries and their loader are where the program looks anyway,
# and a second C library from /usr/aarch64-linux-gnu mixed in makes programs hang.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)

# The multiarch libraries live beside the build machine's own, so nothing is searched under a
# sysroot; what must not be picked up is the build machine's wx-config and .pc files.
set(wxWidgets_CONFIG_EXECUTABLE /usr/lib/${ORVENLY_CROSS_TRIPLET}/wx/config/gtk3-unicode-3.2
    CACHE FILEPATH "wx-config of the arm64 wxWidgets")
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${ORVENLY_CROSS_TRIPLET}/pkgconfig:/usr/share/pkgconfig)
