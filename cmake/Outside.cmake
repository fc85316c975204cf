# Sources that are not ours. They come from Debian when first needed and are kept outside the checkout.

execute_process(COMMAND bash -c ". scripts/lib/common.sh && echo \"$cache\"" WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  OUTPUT_VARIABLE KOVA_CACHE_DIR OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

# kova_outside_source(VARIABLE PACKAGE archive SHA256) sets VARIABLE to the folder of the unpacked source,
# unless the user has pointed it at a copy of their own.
function(kova_outside_source variable package archive sha256)
  set(${variable} "" CACHE PATH "Your own copy of the source of ${package}; empty for Debian's ${archive}")
  if(NOT ${variable})
    execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/lib/fetch-source ${package} ${archive} ${sha256}
      OUTPUT_VARIABLE folder OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(${variable} ${folder} PARENT_SCOPE)
  endif()
endfunction()
