# The static library builder: its splitting natively, and whole runs under Wine with the install's toolchain.
if(WIN32)
  add_test(NAME kslab_run COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/slab/check-kslab)
  set_tests_properties(kslab_run PROPERTIES TIMEOUT 300 ENVIRONMENT KOVA_INSTALL=${KOVA_INSTALL_DIR})
else()
  kova_test(kslab_test SOURCES kslab_split_test.cpp LIBRARIES kslab_core)
endif()
