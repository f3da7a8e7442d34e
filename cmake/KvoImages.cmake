# kvo_embed_images(target FOLDER dir NAMESPACE ns FUNCTION name)
# Turns the PNG files of a resource folder into a built-in entry table (stored, sorted by name)
# of kvo::util::EmbeddedArchive, compiled into the target. The generated source defines
#   const kvo::util::EmbeddedTable& <ns>::<name>();
function(kvo_embed_images target)
  cmake_parse_arguments(ARG "" "FOLDER;NAMESPACE;FUNCTION" "" ${ARGN})
  file(GLOB images CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${ARG_FOLDER}/*.png)
  string(REPLACE "::" "_" stem "${ARG_NAMESPACE}_${ARG_FUNCTION}")
  set(output ${CMAKE_BINARY_DIR}/generated/images/${stem}.cpp)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${CMAKE_SOURCE_DIR}/${ARG_FOLDER} -DOUTPUT=${output}
            -DNAMESPACE=${ARG_NAMESPACE} -DFUNCTION=${ARG_FUNCTION}
            -P ${CMAKE_SOURCE_DIR}/cmake/EmbedImages.cmake
    DEPENDS ${images} ${CMAKE_SOURCE_DIR}/cmake/EmbedImages.cmake
    COMMENT "Embedding the images of ${ARG_FOLDER}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
