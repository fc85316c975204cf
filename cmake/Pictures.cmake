# Icons and bitmaps are drawn at build time; scripts/lib/draw-pictures describes their source.

# kova_pictures(TARGET FILE.art) gives a Windows target the file's pictures as resources.
function(kova_pictures target source)
  cmake_path(ABSOLUTE_PATH source)
  set(draw ${PROJECT_SOURCE_DIR}/scripts/lib/draw-pictures)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_pictures.rc)
  add_custom_command(OUTPUT ${script} COMMAND ${draw} ${source} ${script} DEPENDS ${draw} ${source}
    COMMENT "Drawing the pictures of ${target}" VERBATIM)
  target_sources(${target} PRIVATE ${script})
endfunction()
