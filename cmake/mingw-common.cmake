# What the 32-bit and 64-bit cross builds share; each toolchain file sets
# zentaro_triplet and zentaro_wine_arch first.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${zentaro_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${zentaro_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${zentaro_triplet}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${zentaro_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Tests run under Wine through our own loader choice, fixed per build tree;
# WINEPREFIX and WINEDEBUG come from the environment the test script
# prepares, so a build never touches ~/.wine.
get_filename_component(zentaro_wine ${CMAKE_CURRENT_LIST_DIR}/../scripts/winebin/wine ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR env ZENTARO_WINE_ARCH=${zentaro_wine_arch} ${zentaro_wine})
