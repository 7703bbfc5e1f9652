# Helpers shared by every folder: one library per folder, one test executable per test folder.

if(VX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# ThreadSanitizer, for the suites whose objects run threads of their own (the sound players).
option(VX_TSAN "Build with ThreadSanitizer (not together with VX_SANITIZE)" OFF)
if(VX_TSAN)
  if(VX_SANITIZE)
    message(FATAL_ERROR "VX_TSAN cannot be combined with VX_SANITIZE")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Clang before 19 leaves C++14 sized deallocation off by default; GCC has it on.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fsized-deallocation>)
endif()

# libFuzzer harnesses (clang): coverage and sanitizers on every library; the fuzzer's own main is
# linked into the harness executables only (tests/fuzz).
option(VX_FUZZ "Build the libFuzzer harnesses (clang) instead of the test suites" OFF)
if(VX_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Warnings for project code only (not for third-party headers pulled in as SYSTEM).
function(vx_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(VX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# vx_library(name DIR dir [DEPS ...] [PRIVATE_DEPS ...])
# Builds every .cpp directly in dir into a static library.
function(vx_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${ARG_DIR}/*.h)
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    vx_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# vx_test(name [DEPS ...] [SUITES ...]): every .cpp in the current folder is one GoogleTest
# executable. With SUITES, ctest runs each named suite as a test of its own, so long suites run side
# by side.
function(vx_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;SUITES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} vx_test_support GTest::gtest GTest::gtest_main Threads::Threads)
  vx_warnings(${name})
  if(NOT ARG_SUITES)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 600)
  endif()
  foreach(suite ${ARG_SUITES})
    add_test(NAME ${name}.${suite} COMMAND ${name} --gtest_filter=${suite}.*)
    set_tests_properties(${name}.${suite} PROPERTIES TIMEOUT 600)
  endforeach()
endfunction()
