# Cross-compiles the Windows program for 32-bit Windows with MinGW-w64.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(zentaro_triplet i686-w64-mingw32)
set(zentaro_wine_arch 32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
