# Project helpers: every folder with a CMakeLists.txt under a parent is picked up, so adding a
# concern or a subsystem never means editing a shared list.

set(KT_ROOT ${CMAKE_SOURCE_DIR})

# Adds every child folder of DIR (recursively, through folders without a CMakeLists.txt) that
# holds a CMakeLists.txt.
function(kt_add_children dir)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir}
       ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    set(path ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child})
    if(IS_DIRECTORY ${path})
      if(EXISTS ${path}/CMakeLists.txt)
        add_subdirectory(${path} ${CMAKE_CURRENT_BINARY_DIR}/${dir}/${child})
      else()
        kt_add_children(${dir}/${child})
      endif()
    endif()
  endforeach()
endfunction()

# kt_library(NAME SOURCES ... [DEPS ...]): a static library with the repository root as its
# include root, so headers are included as "engine/scene/GameObject.h". Its files are compiled a
# few at a time as one unit (the JSON and the standard library's templates parsed, instantiated and
# compiled once for them rather than per file), so names at file scope must differ between the
# files of a library.
function(kt_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON)
  target_include_directories(${name} PUBLIC ${KT_ROOT})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# kt_test(NAME SOURCES ... [DEPS ...] [COST SECONDS] [COMPUTES]): a GoogleTest program whose cases
# ctest runs one by one. Its files are compiled together as one unit (GoogleTest, gmock and JSON
# parsed and instantiated once rather than per file), so names at file scope must differ between the
# files of a program. COST, the seconds its longest case takes under the sanitizers, makes a parallel
# ctest start its cases among the first, so that they do not run alone at the end of a fresh build's
# run. KT_TEST_OPTIONS are added to a program's compile options unless it COMPUTES (its own code,
# not only the code it tests, does the heavy work).
set(KT_TEST_OPTIONS "" CACHE STRING "Compile options of the test programs' own code")
function(kt_test name)
  cmake_parse_arguments(ARG "COMPUTES" "COST" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON)
  if(NOT ARG_COMPUTES)
    target_compile_options(${name} PRIVATE ${KT_TEST_OPTIONS})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} kt_test_support GTest::gmock GTest::gtest_main)
  set(properties ENVIRONMENT "KT_SOURCE_DIR=${KT_ROOT}")
  if(ARG_COST)
    list(APPEND properties COST ${ARG_COST})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES ${properties})
endfunction()

# kt_bench(NAME SOURCES ... [DEPS ...]): a Google Benchmark program (not run by ctest).
function(kt_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()

# kt_fuzz(NAME SOURCES ... [DEPS ...]): a libFuzzer program, built only with -DKT_FUZZ=ON (clang)
# into <build>/fuzz/NAME_fuzz; scripts/test runs each one for a bounded time.
function(kt_fuzz name)
  if(NOT KT_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name}_fuzz ${ARG_SOURCES})
  target_link_libraries(${name}_fuzz PRIVATE ${ARG_DEPS})
  target_link_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name}_fuzz PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  if(NOT TARGET fuzz_all)
    add_custom_target(fuzz_all)
  endif()
  add_dependencies(fuzz_all ${name}_fuzz)
endfunction()
