# Cross-compiles the Windows program for 64-bit Windows with MinGW-w64.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(zentaro_triplet x86_64-w64-mingw32)
set(zentaro_wine_arch 64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
