# Test programs and benchmarks. Natively they run as they are; for Windows they run under scripts/win.

kova_outside_source(KOVA_GOOGLETEST_SOURCE googletest googletest_1.12.1.orig.tar.gz
  81964fe578e9bd7c94dfdb09c8e4d6e6759e19967e397dbea48d1c10e45d0df2)
set(_gtest ${KOVA_GOOGLETEST_SOURCE}/googletest)
add_library(gtest STATIC EXCLUDE_FROM_ALL ${_gtest}/src/gtest-all.cc ${_gtest}/src/gtest_main.cc)
target_include_directories(gtest SYSTEM PUBLIC ${_gtest}/include PRIVATE ${_gtest})
target_compile_definitions(gtest PUBLIC GTEST_HAS_PTHREAD=0)

# kova_test(NAME [DESKTOP] [TIMEOUT seconds] SOURCES file... [LIBRARIES library...])
#
# One GoogleTest program, started once. A Windows test finds the install folder's bin on PATH and the folder
# itself in KVRDIR. DESKTOP gives it a display, a registry and a clipboard of its own.
function(kova_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "DESKTOP" "TIMEOUT" "SOURCES;LIBRARIES")
  kova_program(${name} SOURCES ${arg_SOURCES} LIBRARIES ${arg_LIBRARIES} test_support gtest)
  target_compile_options(${name} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:-O0>")
  if(NOT WIN32)
    add_test(NAME ${name} COMMAND ${name})
  elseif(arg_DESKTOP)
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/scripts/desktop
      ${PROJECT_SOURCE_DIR}/scripts/win $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/scripts/win $<TARGET_FILE:${name}>)
  endif()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${arg_TIMEOUT} ENVIRONMENT KOVA_INSTALL=${KOVA_INSTALL_DIR})
endfunction()

# kova_benchmark(NAME SOURCES file... [LIBRARIES library...]) is a program that scripts/bench runs.
function(kova_benchmark name)
  kova_program(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE benchmark_support)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endfunction()
