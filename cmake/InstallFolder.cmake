# The install folder, build/kova. The Windows build assembles it as it goes; the target `product` makes just that.

cmake_path(SET KOVA_INSTALL_DIR NORMALIZE ${PROJECT_BINARY_DIR}/../kova)

if(WIN32)
  add_custom_target(product ALL)
  foreach(folder bin lib include templates programs manual)
    file(MAKE_DIRECTORY ${KOVA_INSTALL_DIR}/${folder})
  endforeach()
endif()

# Adds a file of the install folder, made by the command in the remaining arguments, to `product`.
function(_kova_install_rule destination)
  add_custom_command(OUTPUT ${KOVA_INSTALL_DIR}/${destination} ${ARGN} COMMENT "Installing ${destination}" VERBATIM)
  string(MAKE_C_IDENTIFIER "install_${destination}" target)
  add_custom_target(${target} DEPENDS ${KOVA_INSTALL_DIR}/${destination})
  add_dependencies(product ${target})
endfunction()

# kova_install(TARGET FOLDER...) puts a program or DLL, without its symbols, into each folder.
function(kova_install target)
  if(NOT WIN32)
    return()
  endif()
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    string(APPEND name .exe)
  else()
    string(APPEND name .dll)
  endif()
  foreach(folder ${ARGN})
    _kova_install_rule(${folder}/${name} DEPENDS ${target}
      COMMAND ${CMAKE_STRIP} -D -o ${KOVA_INSTALL_DIR}/${folder}/${name} $<TARGET_FILE:${target}>)
  endforeach()
endfunction()

# kova_install_files(FOLDER FILE...) copies source files, or generated files given by their full paths.
function(kova_install_files folder)
  if(NOT WIN32)
    return()
  endif()
  foreach(file ${ARGN})
    cmake_path(ABSOLUTE_PATH file)
    cmake_path(GET file FILENAME name)
    _kova_install_rule(${folder}/${name} DEPENDS ${file}
      COMMAND ${CMAKE_COMMAND} -E copy ${file} ${KOVA_INSTALL_DIR}/${folder}/${name})
  endforeach()
endfunction()
