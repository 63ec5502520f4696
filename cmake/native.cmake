# Native build: the portable library under AddressSanitizer and UBSan, its
# unit tests, and the benchmarks.
set(sanitizers -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
target_compile_options(zentaro_portable PRIVATE ${sanitizers})

if(ZENTARO_TESTS)
  file(GLOB native_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/native/*.cpp)
  add_executable(zentaro_native_tests ${native_tests})
  target_compile_options(zentaro_native_tests PRIVATE ${sanitizers})
  target_link_options(zentaro_native_tests PRIVATE ${sanitizers})
  target_link_libraries(zentaro_native_tests PRIVATE zentaro_portable gtest_main)
  gtest_discover_tests(zentaro_native_tests DISCOVERY_MODE PRE_TEST)
endif()

find_package(benchmark QUIET)
if(benchmark_FOUND)
  file(GLOB bench_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/native/*.cpp)
  # The benchmarks measure optimised code without the sanitizers.
  add_library(zentaro_portable_optimised STATIC ${zentaro_portable_sources})
  target_include_directories(zentaro_portable_optimised PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(zentaro_portable_optimised PRIVATE -O2)
  add_executable(zentaro_bench ${bench_sources})
  target_compile_options(zentaro_bench PRIVATE -O2)
  target_link_libraries(zentaro_bench PRIVATE zentaro_portable_optimised benchmark::benchmark_main)
endif()
