# The tests of the number core, FORMAT$ and the intrinsics, included from this folder's CMakeLists.txt.
if(NOT WIN32)
  kova_test(runtime_number_core_test SOURCES number_core_test.cpp format_test.cpp LIBRARIES kvr_core)
  return()
endif()

kova_test(runtime_intrinsics_test SOURCES intrinsics_test.cpp register_call.S LIBRARIES kvr_client)
add_dependencies(runtime_intrinsics_test install_bin_kvr_dll install_bin_gokvr_dll)

# A program compiled without -go links the intrinsics from kst_s.lib.
kova_test(runtime_static_intrinsics_test SOURCES static_intrinsics_test.cpp
  LIBRARIES ${PROJECT_BINARY_DIR}/generated/runtime/kst_s.lib)
add_dependencies(runtime_static_intrinsics_test kst_s_lib install_bin_kvr_dll)

# The same without the C library or libgcc, which Kova programs do not have.
kova_program(runtime_static_probe SOURCES static_probe.S
  LIBRARIES ${PROJECT_BINARY_DIR}/generated/runtime/kst_s.lib kernel32)
target_link_options(runtime_static_probe PRIVATE -nostdlib -Wl,--entry,_start)
add_dependencies(runtime_static_probe kst_s_lib)
add_test(NAME runtime_static_probe COMMAND ${PROJECT_SOURCE_DIR}/scripts/win $<TARGET_FILE:runtime_static_probe>)
set_tests_properties(runtime_static_probe PROPERTIES TIMEOUT 60 ENVIRONMENT KOVA_INSTALL=${KOVA_INSTALL_DIR})
