# Helpers that give every library, program, test and benchmark of the
# repository the same compiler settings and layout:
#   <lib>/include/<name>/...  public headers
#   <lib>/src/...             implementation
#   <lib>/tests/...           GoogleTest sources and fixtures/
#   <lib>/bench/...           Google Benchmark sources

# Warnings are errors for our own code only, never for system headers.
function(vandrel_compile_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # GCC 12 reports -Wrestrict for concatenations of std::u16string in
  # optimised builds where no overlap can occur (a known false positive of
  # that release); the warning stays on with every other compiler.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(VANDREL_FUZZ)
    # Coverage for the fuzzing engine; only fuzz programs link the engine.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  if(VANDREL_SANITIZE)
    target_compile_options(${target} PRIVATE
      -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(VANDREL_UNITY_BUILD)
    # Batches of sources compiled as one: the large headers are parsed once
    # per batch. Test fixtures in anonymous namespaces then live in an included
    # file, which GCC would report as a subobject-linkage problem.
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# vandrel_compile_apart(<sources>...): in a unity build these sources are
# compiled on their own, because file-local names in them clash with those of
# a neighbour in the same batch.
function(vandrel_compile_apart)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# The desktop program and the other programs, tests and benchmarks allocate
# through tcmalloc: a string grid holds a heap block per cell text, and
# glibc's allocator spends most of a large block delete consolidating the
# freed blocks (a 100,000-row delete of a 1,000,000 x 10 grid about three
# times slower). The sanitizer and fuzz builds keep their own allocators; the
# engine keeps the C library's (it needs nothing but a C++ compiler), and so
# do the programs we only measure against (Qt's and wxWidgets' grids).
if(NOT VANDREL_SANITIZE AND NOT VANDREL_FUZZ)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(VANDREL_TCMALLOC REQUIRED IMPORTED_TARGET libtcmalloc_minimal)
endif()
function(vandrel_link_allocator target)
  if(TARGET PkgConfig::VANDREL_TCMALLOC)
    # Nothing calls it by name, so it must not be dropped as unneeded.
    target_link_libraries(${target} PRIVATE "-Wl,--push-state,--no-as-needed" PkgConfig::VANDREL_TCMALLOC
                          "-Wl,--pop-state")
  endif()
endfunction()

# vandrel_library(<target> [SHARED|STATIC] SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# SHARED: always a shared object; STATIC: always static (a library built into
# a shared object that keeps its symbols to itself, or test support that links
# GoogleTest); otherwise static, or shared where VANDREL_SHARED_LIBRARIES asks
# for it.
function(vandrel_library target)
  cmake_parse_arguments(ARG "SHARED;STATIC" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  # GoogleTest is a static library: each shared object linking it would carry
  # a copy, and a test program with two such copies frees GoogleTest's option
  # strings twice as it ends.
  foreach(lib IN LISTS ARG_PUBLIC_LIBS ARG_PRIVATE_LIBS)
    if(lib MATCHES "^GTest::" AND NOT ARG_STATIC)
      message(FATAL_ERROR "${target} links ${lib}, so it must be a STATIC library")
    endif()
  endforeach()
  if(ARG_SHARED)
    set(kind SHARED)
  elseif(VANDREL_SHARED_LIBRARIES AND NOT ARG_STATIC)
    set(kind SHARED)
    # Installed beside the programs that use it (cmake/VandrelInstall.cmake).
    set_property(GLOBAL APPEND PROPERTY VANDREL_SHARED_LIBRARY_TARGETS ${target})
  else()
    set(kind STATIC)
  endif()
  add_library(${target} ${kind} ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                      PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  vandrel_compile_options(${target})
endfunction()

# vandrel_program(<target> [SYSTEM_ALLOCATOR] SOURCES ... LIBS ...)
# SYSTEM_ALLOCATOR: the program needs nothing but the C++ library (the engine).
function(vandrel_program target)
  cmake_parse_arguments(ARG "SYSTEM_ALLOCATOR" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  vandrel_compile_options(${target})
  if(NOT ARG_SYSTEM_ALLOCATOR)
    vandrel_link_allocator(${target})
  endif()
endfunction()

# vandrel_test(<target> [SHARDS n] SOURCES ... LIBS ...): one GoogleTest
# executable per library, each test case registered with CTest (or, with
# VANDREL_TEST_WHOLE_PROGRAMS, the executable as one test, or as n tests
# <target>.0 … <target>.n-1 that each run every n-th test case, for the
# executables that run longest). Tests run in their own source folder's tests/
# directory so fixtures are found by relative path; the absolute fixture
# folder is also passed as VANDREL_FIXTURES.
function(vandrel_test target)
  if(NOT VANDREL_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "SHARDS" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    VANDREL_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/tests/fixtures")
  vandrel_compile_options(${target})
  vandrel_link_allocator(${target})
  if(VANDREL_TEST_WHOLE_PROGRAMS)
    # One process runs every test of the executable, so tests also meet the
    # state their neighbours leave behind, and the start-up of the sanitizer
    # runtime, fontconfig and the window system is paid once per executable
    # rather than once per test case. Only failing tests are printed. The
    # longest executables run in shards, so that they spread over the cores
    # and none holds the run up alone (GoogleTest deals the cases out).
    if(ARG_SHARDS AND ARG_SHARDS GREATER 1)
      math(EXPR last_shard "${ARG_SHARDS} - 1")
      foreach(shard RANGE ${last_shard})
        add_test(NAME ${target}.${shard} COMMAND ${target} --gtest_brief=1
                 WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
        set_tests_properties(${target}.${shard} PROPERTIES
          ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
      endforeach()
    else()
      add_test(NAME ${target} COMMAND ${target} --gtest_brief=1
               WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    endif()
  else()
    gtest_discover_tests(${target}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# vandrel_benchmark(<target> [SYSTEM_ALLOCATOR] [HEADLESS_MAIN] SOURCES ... LIBS ...):
# built with the release flags of the build; never registered with CTest (speed
# is reported, not asserted). SYSTEM_ALLOCATOR: a program measured for
# comparison that runs with the C library's allocator, as it does on its own.
# HEADLESS_MAIN: controls timed without a screen, through the shared main.
function(vandrel_benchmark target)
  if(NOT VANDREL_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "SYSTEM_ALLOCATOR;HEADLESS_MAIN" "" "SOURCES;LIBS" ${ARGN})
  if(ARG_HEADLESS_MAIN)
    list(APPEND ARG_SOURCES ${PROJECT_SOURCE_DIR}/platform/vcl/bench/HeadlessBenchmarkMain.cpp)
  endif()
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  vandrel_compile_options(${target})
  if(NOT ARG_SYSTEM_ALLOCATOR)
    vandrel_link_allocator(${target})
  endif()
endfunction()
