# DLLs that Kova programs call. One table lists a DLL's entry points, and everything else is made from it.
#
#   kova_dll(NAME EXPORTS table [NAMESPACE namespace] SOURCES file... [LIBRARIES library...])
#
# builds NAME.dll (place it with kova_install), installs lib/NAME.lib and include/NAME.dec, and defines the library
# NAME_client. C++ code that links to that includes "FOLDER/imports.h", FOLDER being the table's folder, and calls each
# FUNCTION as namespace::dll::Name(...) with the signature of its body. The namespace is NAME unless it is given.
#
# The lines of a table:
#
#   # a comment
#   include kxl/files.h ...     The headers that declare the bodies of the lines below.
#   FUNCTION [TYPE] Name$ (text$, @count) [= body]
#                               A function for Kova source, as the .dec file declares it; its link name is _Name$@8.
#                               The body is the C++ function Name, without the $, unless another is given. See
#                               runtime/client/slots.h for its types. With "= asm" you define the link name yourself.
#   $$Name = 1                  A constant, or after ' a comment, for the .dec file.
#   KIND name [as symbol] [= body]
#                               Any other export. Its link name is the name as it stands, or the symbol; "as PRIVATE"
#                               keeps it out of the link libraries. The kinds are the thunks of runtime/client/thunks.h:
#       slots                   Kova's convention, as FUNCTION:  slots %_StartLibrary_kxl = Start
#       plain                   The body's own convention.
#       registers               void Body(kvr::Registers&); every register that the body does not set is kept.
#       flags                   kvr::Order Body(kvr::Registers&); the answer comes back in the flags.
#       asm                     No thunk and no body: an assembly source defines the link name.
#   embed header ...            As include, for entry points that also go into the run-time's static library.
#
# A name with {a,b} stands for one line for each choice, and @1, @2 in the body for the choices made.
# A line that ends in \ goes on in the next.

# Sets `out` to the lines that the braces in `line` stand for.
function(_kova_expand_choices out line number)
  if(NOT line MATCHES "^([^{=]*){([^}]*)}(.*)$")
    set(${out} "${line}" PARENT_SCOPE)
    return()
  endif()
  set(before "${CMAKE_MATCH_1}")
  set(after "${CMAKE_MATCH_3}")
  string(REPLACE "," ";" choices "${CMAKE_MATCH_2}")
  math(EXPR next "${number} + 1")
  set(lines "")
  foreach(choice IN LISTS choices)
    string(REPLACE "@${number}" "${choice}" chosen "${before}${choice}${after}")
    _kova_expand_choices(expanded "${chosen}" ${next})
    list(APPEND lines ${expanded})
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

function(_kova_read_table out table)
  file(READ ${table} text)
  string(REGEX REPLACE "(^|\n)#[^\n]*" "" text "${text}")
  string(REGEX REPLACE "\\\\\n *" "" text "${text}")
  string(REGEX REPLACE " +" " " text "${text}")
  string(REGEX MATCHALL "[^\n]+" written "${text}")
  set(lines "")
  foreach(line IN LISTS written)
    _kova_expand_choices(expanded "${line}" 1)
    list(APPEND lines "${expanded}")
  endforeach()
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# The stack bytes that the parameters of a Kova declaration take.
function(_kova_argument_bytes out parameters)
  string(REPLACE "," ";" parameters "${parameters}")
  set(bytes 0)
  foreach(parameter IN LISTS parameters)
    if(parameter MATCHES "^ ?LONGDOUBLE[^[]*$")
      math(EXPR bytes "${bytes} + 12")
    elseif(parameter MATCHES "^ ?(GIANT|DOUBLE)[^[]*$")
      math(EXPR bytes "${bytes} + 8")
    else()
      math(EXPR bytes "${bytes} + 4")
    endif()
  endforeach()
  set(${out} ${bytes} PARENT_SCOPE)
endfunction()

# Takes the line of one entry point apart into kind, name, symbol and body, and for a FUNCTION also declaration and bytes.
function(_kova_parse_entry line)
  set(declaration "")
  if(line MATCHES "^(FUNCTION ([A-Z]+ )?([A-Za-z0-9_]+)([$]?) ?\\(([^)]*)\\))( = (.+))?$")
    set(declaration "${CMAKE_MATCH_1}")
    set(name ${CMAKE_MATCH_3}${CMAKE_MATCH_4})
    set(body "${CMAKE_MATCH_7}")
    if(NOT body)
      set(body ${CMAKE_MATCH_3})
    endif()
    _kova_argument_bytes(bytes "${CMAKE_MATCH_5}")
    set(symbol _${name}@${bytes})
    set(kind slots)
    if(body STREQUAL "asm")
      set(kind asm)
    endif()
  elseif(line MATCHES "^(slots|plain|registers|flags|asm) ([^ ]+)( as ([^ ]+))?( = (.+))?$")
    set(kind ${CMAKE_MATCH_1})
    set(name ${CMAKE_MATCH_2})
    set(symbol "${CMAKE_MATCH_4}")
    set(body "${CMAKE_MATCH_6}")
    if(NOT symbol)
      set(symbol ${name})
    endif()
  else()
    message(FATAL_ERROR "This is no line of an export table: ${line}")
  endif()
  return(PROPAGATE kind name symbol body declaration bytes)
endfunction()

# Leaves a file that already has this text alone, so that nothing is built again.
function(_kova_write path text)
  file(WRITE ${path}.new "${text}")
  file(COPY_FILE ${path}.new ${path} ONLY_IF_DIFFERENT)
  file(REMOVE ${path}.new)
endfunction()

# Writes the source with the thunks of the lines since the last include or embed, and adds it to `thunkSources` or
# `embeddedSources`.
macro(_kova_finish_group)
  if(thunks)
    string(MAKE_C_IDENTIFIER "${firstHeader}" stem)
    set(source ${folder}/${stem}_thunks${entryCount}.cpp)
    _kova_write(${source} "#include \"runtime/client/thunks.h\"\n${includes}
namespace ${namespace} {\n[[gnu::used]] static void Thunks() {\n${thunks}}\n}\n")
    if(embedded)
      list(APPEND embeddedSources ${source})
    else()
      list(APPEND thunkSources ${source})
    endif()
  endif()
  set(thunks "")
endmacro()

# Adds the entry point that _kova_parse_entry has just read to each of the texts under construction.
macro(_kova_add_entry)
  # The linker's .def files take a name with a dot for a forwarder, so each thunk also gets a plain label.
  math(EXPR entryCount "${entryCount} + 1")
  set(label ${dll}_entry${entryCount})
  set(labels ".globl _${label}\\n_${label}:")
  if(kind STREQUAL "asm")
    string(REGEX REPLACE "^_" "" label ${symbol})
  endif()
  string(APPEND exportsDef "\"${name}\" = \"${label}\"\n")
  if(symbol STREQUAL "PRIVATE")
    string(APPEND standInDef "\"${name}\" = \"${dll}.${name}\"\n")
  else()
    string(REPLACE "%" "%%" quoted "\\\"${symbol}\\\"")
    string(APPEND labels " .globl ${quoted}\\n${quoted}:")
    string(APPEND importsDef "\"${symbol}\" == \"${name}\"\n")
    if(NOT embedded)
      string(APPEND sharedDef "\"${symbol}\" == \"${name}\"\n")
    endif()
    string(APPEND standInDef "\"${name}\" = jump${entryCount}\n")
    string(APPEND standInJumps ".globl _jump${entryCount}\n_jump${entryCount}: jmp *\"__imp_${symbol}\"\n")
  endif()
  if(NOT kind STREQUAL "asm")
    string(APPEND thunks "  KOVA_THUNK_${kind}(\"${labels} \", ${body});\n")
  endif()
  if(declaration)
    string(APPEND dec "EXTERNAL ${declaration}\n")
  endif()
  if(declaration AND kind STREQUAL "slots")
    string(REPLACE "$" "" identifier ${name})
    string(APPEND thunks "  static_assert(::kvr::Export<${body}>::kBytes == ${bytes}, \"${name} is declared otherwise\");\n")
    string(APPEND importIncludes "${unusedIncludes}")
    set(unusedIncludes "")
    string(APPEND imports "void ${identifier}Entry() asm(\"\\\"${symbol}\\\"\");
inline constexpr ::kvr::Import<decltype(${namespace}::${body})> ${identifier}{${identifier}Entry};\n")
  endif()
endmacro()

# Writes all that follows from the table into `folder`. Sets `thunkSources` and `embeddedSources`.
function(_kova_generate dll namespace table folder)
  _kova_read_table(lines ${table})
  foreach(text thunks thunkSources embeddedSources dec imports importIncludes standInJumps)
    set(${text} "")
  endforeach()
  foreach(text exportsDef importsDef sharedDef standInDef)
    set(${text} "EXPORTS\n")
  endforeach()
  set(entryCount 0)
  foreach(line IN LISTS lines)
    if(line MATCHES "^(include|embed) ([^ ]+)")
      _kova_finish_group()
      string(COMPARE EQUAL ${CMAKE_MATCH_1} embed embedded)
      set(firstHeader ${CMAKE_MATCH_2})
      string(REGEX REPLACE "^[a-z]+" "" headers "${line}")
      string(REGEX REPLACE " ([^ ]+)" "#include \"\\1\"\n" includes "${headers}")
      set(unusedIncludes "${includes}")
    elseif(line MATCHES "^([$][$]|')")
      string(APPEND dec "${line}\n")
    else()
      _kova_parse_entry("${line}")
      _kova_add_entry()
    endif()
  endforeach()
  _kova_finish_group()

  _kova_write(${folder}/exports.def "${exportsDef}")
  _kova_write(${folder}/imports.def "${importsDef}")
  _kova_write(${folder}/not_embedded.def "${sharedDef}")
  _kova_write(${folder}/stand_in.def "${standInDef}")
  _kova_write(${folder}/stand_in.s "${standInJumps}")
  _kova_write(${folder}/${dll}.dec "${dec}")
  _kova_write(${folder}/imports.h "#pragma once\n#include \"runtime/client/slots.h\"\n${importIncludes}
namespace ${namespace}::dll {\n${imports}}\n")
  return(PROPAGATE thunkSources embeddedSources)
endfunction()

# Makes the archive `library` in `folder`: stubs into `dll` for the names of the .def file, then any further objects.
function(_kova_link_library folder library dll def)
  add_custom_command(OUTPUT ${folder}/${library} WORKING_DIRECTORY ${folder} DEPENDS ${folder}/${def} ${ARGN}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${library}
    COMMAND ${CMAKE_DLLTOOL} --no-leading-underscore -t ${library}_ -D ${dll}.dll -d ${def} -l ${library}
    COMMAND ${CMAKE_AR} rsD ${library} ${ARGN} COMMAND_EXPAND_LISTS VERBATIM)
  string(MAKE_C_IDENTIFIER ${library} target)
  add_custom_target(${target} DEPENDS ${folder}/${library})
  _kova_install_rule(lib/${library} DEPENDS ${target} ${folder}/${library}
    COMMAND ${CMAKE_COMMAND} -E copy ${folder}/${library} ${KOVA_INSTALL_DIR}/lib/${library})
endfunction()

# Beside the arguments described above, the run-time uses:
#   DECLARATIONS name...    the names of the .dec file, where that is not NAME
#   STAND_IN name           a second DLL with the same exports, each a jump into the first
#   STATIC_LIBRARY name     name.lib, with the object library `name` and the embed entries in it and stubs for the rest
function(kova_dll name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "EXPORTS;NAMESPACE;STAND_IN;STATIC_LIBRARY" "SOURCES;LIBRARIES;DECLARATIONS")
  if(NOT arg_NAMESPACE)
    set(arg_NAMESPACE ${name})
  endif()
  if(NOT arg_DECLARATIONS)
    set(arg_DECLARATIONS ${name})
  endif()
  cmake_path(ABSOLUTE_PATH arg_EXPORTS OUTPUT_VARIABLE table)
  cmake_path(GET table PARENT_PATH folder)
  cmake_path(RELATIVE_PATH folder BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
  set(folder ${PROJECT_BINARY_DIR}/generated/${folder})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  _kova_generate(${name} ${arg_NAMESPACE} ${table} ${folder})

  kova_library(${name} SHARED SOURCES ${arg_SOURCES} ${thunkSources} ${folder}/exports.def LIBRARIES ${arg_LIBRARIES})
  _kova_link_library(${folder} ${name}.lib ${name} imports.def)
  foreach(dec ${arg_DECLARATIONS})
    _kova_install_rule(include/${dec}.dec DEPENDS ${folder}/${name}.dec
      COMMAND ${CMAKE_COMMAND} -E copy ${folder}/${name}.dec ${KOVA_INSTALL_DIR}/include/${dec}.dec)
  endforeach()

  add_library(${name}_client INTERFACE)
  add_dependencies(${name}_client ${name}_lib)
  target_include_directories(${name}_client INTERFACE ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${name}_client INTERFACE ${folder}/${name}.lib kvr_slots)
  if(NOT name STREQUAL "kvr")
    target_link_libraries(${name}_client INTERFACE kvr_client)
  endif()

  if(arg_STAND_IN)
    kova_library(${arg_STAND_IN} SHARED SOURCES ${folder}/stand_in.s ${folder}/stand_in.def LIBRARIES ${name}_client)
    target_link_options(${arg_STAND_IN} PRIVATE -nostdlib -Wl,--entry,0)
  endif()
  if(arg_STATIC_LIBRARY)
    target_sources(${arg_STATIC_LIBRARY} PRIVATE ${embeddedSources})
    target_link_libraries(${name} PRIVATE ${arg_STATIC_LIBRARY})
    _kova_link_library(${folder} ${arg_STATIC_LIBRARY}.lib ${name} not_embedded.def $<TARGET_OBJECTS:${arg_STATIC_LIBRARY}>)
    add_dependencies(${arg_STATIC_LIBRARY}_lib ${arg_STATIC_LIBRARY})
  endif()
endfunction()
