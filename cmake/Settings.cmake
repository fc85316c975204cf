# Compiler and linker settings, and the functions that make a target of our own code.

option(KOVA_SANITIZE "Build with AddressSanitizer and UBSan" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
foreach(language C CXX)
  set(CMAKE_${language}_FLAGS_RELEASE "-O2 -DNDEBUG")
  set(CMAKE_${language}_FLAGS_DEBUG "-g1")
endforeach()

find_program(KOVA_CCACHE ccache)
if(KOVA_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${KOVA_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${KOVA_CCACHE})
endif()

if(WIN32)
  enable_language(ASM RC)
  set(CMAKE_SHARED_LIBRARY_PREFIX "")
  # No MinGW DLL is needed at run time, and the same sources give the same bytes.
  add_link_options(-static -Wl,--gc-sections,--no-insert-timestamp)
else()
  set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
endif()

if(KOVA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=address,undefined)
endif()

# Marks a target as our own code: it includes by paths from the project's root, and warnings are errors.
function(kova_own_code target)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE
    "$<$<COMPILE_LANGUAGE:C,CXX>:-Wall;-Wextra;-Wshadow;-Wno-missing-field-initializers;-Werror>")
  if(WIN32)
    target_compile_definitions(${target} PRIVATE _WIN32_WINNT=0x0601)
  endif()
endfunction()

# kova_library(NAME [STATIC | SHARED | OBJECT] SOURCES file... [LIBRARIES library...])
function(kova_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
  add_library(${name} ${arg_UNPARSED_ARGUMENTS} ${arg_SOURCES})
  if("SHARED" IN_LIST arg_UNPARSED_ARGUMENTS)
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
  else()
    target_link_libraries(${name} PUBLIC ${arg_LIBRARIES})
  endif()
  kova_own_code(${name})
endfunction()

# kova_program(NAME [WIN32] SOURCES file... [LIBRARIES library...])
function(kova_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
  add_executable(${name} ${arg_UNPARSED_ARGUMENTS} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
  kova_own_code(${name})
endfunction()
