# Windows build: the windowing layer, the chrome, the program, and the tests
# that run under Wine.
enable_language(RC)

add_compile_definitions(WINVER=0x0601 _WIN32_WINNT=0x0601 NOMINMAX WIN32_LEAN_AND_MEAN STRICT)
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -I${CMAKE_SOURCE_DIR} -I${CMAKE_BINARY_DIR}/generated")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

configure_file(${CMAKE_SOURCE_DIR}/app/BuildConfig.h.in ${CMAKE_BINARY_DIR}/generated/BuildConfig.h @ONLY)

add_library(zentaro_ui STATIC
  ui/Application.cpp
  ui/Bitmap.cpp
  ui/Button.cpp
  ui/Control.cpp
  ui/Edit.cpp
  ui/Errors.cpp
  ui/Form.cpp
  ui/IniFile.cpp
  ui/Panel.cpp
  ui/PopupMenu.cpp
  ui/Registry.cpp
  ui/Screen.cpp
  ui/Timer.cpp
  ui/UpDown.cpp
  ui/XiButton.cpp
  chrome/BtChkBox.cpp
  chrome/Frame.cpp
  chrome/RGPanel.cpp
  chrome/Styles.cpp
)
target_include_directories(zentaro_ui PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(zentaro_ui PUBLIC zentaro_portable comctl32 gdi32 user32 shell32 advapi32 psapi msimg32)

# Everything a Zentaro window needs, linked into the program and the tests.
set(zentaro_link_options -static -static-libgcc -static-libstdc++)

# The program's windows: every source of app/ and settings/ that is not
# portable, and not the entry point.
file(GLOB app_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/settings/*.cpp)
list(REMOVE_ITEM app_sources ${CMAKE_SOURCE_DIR}/app/main.cpp)
foreach(portable ${zentaro_portable_sources})
  list(REMOVE_ITEM app_sources ${CMAKE_SOURCE_DIR}/${portable})
endforeach()
add_library(zentaro_app STATIC ${app_sources})
target_link_libraries(zentaro_app PUBLIC zentaro_ui)

add_executable(Zentaro WIN32 app/main.cpp assets/zentaro.rc)
target_link_libraries(Zentaro PRIVATE zentaro_app)
target_link_options(Zentaro PRIVATE ${zentaro_link_options})

if(ZENTARO_TESTS)
  add_subdirectory(tests)
endif()

# Benchmarks under Wine: `bash scripts/bench.sh` runs them.
add_executable(MinimalTray WIN32 bench/win/MinimalTray.cpp)
target_link_options(MinimalTray PRIVATE ${zentaro_link_options})
target_link_libraries(MinimalTray PRIVATE shell32)
add_executable(zentaro_wine_bench bench/win/WineBench.cpp tests/e2e/ZentaroProcess.cpp assets/images.rc)
target_link_libraries(zentaro_wine_bench PRIVATE zentaro_app psapi)
target_link_options(zentaro_wine_bench PRIVATE ${zentaro_link_options})
add_dependencies(zentaro_wine_bench Zentaro MinimalTray)
