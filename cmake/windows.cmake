# Windows build: the windowing layer, the chrome, the program, and the tests
# that run under Wine.
enable_language(RC)

# Unicode throughout: a generic name of the system (MessageBox, LOGFONT) is
# its wide form, so no text goes through the ANSI code page by accident.
add_compile_definitions(WINVER=0x0601 _WIN32_WINNT=0x0601 NOMINMAX WIN32_LEAN_AND_MEAN STRICT UNICODE _UNICODE)
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -I${CMAKE_SOURCE_DIR} -I${CMAKE_BINARY_DIR}/generated")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

configure_file(${CMAKE_SOURCE_DIR}/app/BuildConfig.h.in ${CMAKE_BINARY_DIR}/generated/BuildConfig.h @ONLY)
# Windows refuses to start a program whose manifest names another processor
# architecture than its own ("side-by-side configuration is incorrect").
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(zentaro_manifest_arch amd64)
else()
  set(zentaro_manifest_arch x86)
endif()
configure_file(${CMAKE_SOURCE_DIR}/assets/zentaro.manifest.in ${CMAKE_BINARY_DIR}/generated/zentaro.manifest @ONLY)

# The windowing layer and the chrome: every source of ui/ and chrome/ that is
# not portable.
file(GLOB ui_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/ui/*.cpp ${CMAKE_SOURCE_DIR}/chrome/*.cpp)
foreach(portable ${zentaro_portable_sources})
  list(REMOVE_ITEM ui_sources ${CMAKE_SOURCE_DIR}/${portable})
endforeach()
add_library(zentaro_ui STATIC ${ui_sources})
target_include_directories(zentaro_ui PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
# The print spooler and the common dialogs are loaded only when printing.
target_link_libraries(zentaro_ui PUBLIC zentaro_portable comctl32 gdi32 user32 shell32 advapi32 psapi msimg32)

# Everything a Zentaro window needs, linked into the program and the tests.
# No link time stamp in the PE header: the same commit builds the same bytes.
# Sections start on a page of the file, so the loader can map the file where
# it would otherwise have to copy it: Wine copies a file with the linker's
# default 512-byte alignment whole into private memory at start-up, pictures
# and code never run included, and keeps that copy for the whole run.
set(zentaro_link_options -static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp -Wl,--file-alignment,4096)

# The program's windows: every source of the subsystems' folders that is not
# portable, and not the entry point.
file(GLOB app_sources CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/core/*.cpp
  ${CMAKE_SOURCE_DIR}/lock/*.cpp
  ${CMAKE_SOURCE_DIR}/app/*.cpp
  ${CMAKE_SOURCE_DIR}/settings/*.cpp
  ${CMAKE_SOURCE_DIR}/picker/*.cpp
  ${CMAKE_SOURCE_DIR}/hotkeys/*.cpp
  ${CMAKE_SOURCE_DIR}/info/*.cpp
  ${CMAKE_SOURCE_DIR}/programs/*.cpp)
list(REMOVE_ITEM app_sources ${CMAKE_SOURCE_DIR}/app/main.cpp)
foreach(portable ${zentaro_portable_sources})
  list(REMOVE_ITEM app_sources ${CMAKE_SOURCE_DIR}/${portable})
endforeach()
add_library(zentaro_app STATIC ${app_sources})
target_link_libraries(zentaro_app PUBLIC zentaro_ui version)

add_executable(Zentaro WIN32 app/main.cpp assets/zentaro.rc)
# windres reports none of its inputs, so the resource scripts name them: a
# new or redrawn picture rebuilds the program's resources.
file(GLOB zentaro_pictures CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.ico ${CMAKE_SOURCE_DIR}/assets/*.bmp)
set(zentaro_resource_inputs ${CMAKE_SOURCE_DIR}/assets/images.rc ${CMAKE_SOURCE_DIR}/assets/Resources.h ${zentaro_pictures})
set_source_files_properties(assets/zentaro.rc assets/images.rc PROPERTIES OBJECT_DEPENDS "${zentaro_resource_inputs}")
target_link_libraries(Zentaro PRIVATE zentaro_app)
target_link_options(Zentaro PRIVATE ${zentaro_link_options} -municode)

if(ZENTARO_TESTS)
  add_subdirectory(tests)
  set_source_files_properties(assets/images.rc DIRECTORY tests PROPERTIES OBJECT_DEPENDS "${zentaro_resource_inputs}")
endif()

# Benchmarks under Wine: `bash scripts/bench.sh` runs them.
add_executable(MinimalTray WIN32 bench/win/MinimalTray.cpp)
target_link_options(MinimalTray PRIVATE ${zentaro_link_options})
target_link_libraries(MinimalTray PRIVATE shell32)
target_include_directories(MinimalTray PRIVATE ${CMAKE_SOURCE_DIR})
add_executable(DoNothing WIN32 bench/win/DoNothing.cpp)
target_link_options(DoNothing PRIVATE ${zentaro_link_options} -municode)
add_executable(LibrariesOnly WIN32 bench/win/LibrariesOnly.cpp)
target_link_options(LibrariesOnly PRIVATE ${zentaro_link_options} -municode)
target_link_libraries(LibrariesOnly PRIVATE comctl32 shell32 gdi32 version msimg32 advapi32)
target_include_directories(LibrariesOnly PRIVATE ${CMAKE_SOURCE_DIR})
# The start-up ladder, built three times from one source: with none of
# Zentaro's resources, with its manifest only, and with its manifest and
# pictures, so that the benchmark can tell the three apart.
foreach(ladder StartLadderLibraries StartLadderManifest StartLadder)
  set(ladder_resources)
  if(ladder STREQUAL StartLadderManifest)
    set(ladder_resources bench/win/StartLadderManifest.rc)
  elseif(ladder STREQUAL StartLadder)
    set(ladder_resources bench/win/StartLadder.rc)
  endif()
  add_executable(${ladder} WIN32 bench/win/StartLadder.cpp ${ladder_resources})
  target_include_directories(${ladder} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_options(${ladder} PRIVATE ${zentaro_link_options} -municode)
  target_link_libraries(${ladder} PRIVATE comctl32 gdi32 user32 shell32 advapi32 psapi msimg32 version)
endforeach()
set_source_files_properties(bench/win/StartLadder.rc PROPERTIES OBJECT_DEPENDS "${zentaro_resource_inputs}")
add_executable(zentaro_wine_bench bench/win/WineBench.cpp tests/e2e/ZentaroProcess.cpp assets/images.rc)
target_link_libraries(zentaro_wine_bench PRIVATE zentaro_app psapi)
target_link_options(zentaro_wine_bench PRIVATE ${zentaro_link_options})
add_dependencies(zentaro_wine_bench Zentaro MinimalTray DoNothing LibrariesOnly StartLadderLibraries StartLadderManifest
                  StartLadder)
# Run by hand: when a hot key pressed just after a window's hide acts.
add_executable(HotKeyAfterHide bench/win/HotKeyAfterHide.cpp)
target_link_options(HotKeyAfterHide PRIVATE ${zentaro_link_options})
add_executable(zentaro_picker_bench bench/win/PickerBench.cpp assets/images.rc)
target_link_libraries(zentaro_picker_bench PRIVATE zentaro_app psapi)
target_link_options(zentaro_picker_bench PRIVATE ${zentaro_link_options})
