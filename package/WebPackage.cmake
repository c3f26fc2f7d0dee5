# The page's package, made by the `package` target (part of every build):
# Quandrel-<version>-web.zip, the page's folder as Quandrel-<version>-web/,
# ready for any static web server.
if(NOT TARGET Quandrel)
  return()
endif()
set(out ${CMAKE_CURRENT_BINARY_DIR})
set(stage_name Quandrel-${PROJECT_VERSION}-web)
# The page's files, as quandrel_add_web_program (web/) lists them.
get_target_property(page_files Quandrel QUANDREL_WEB_FILES)
get_target_property(page_dir Quandrel QUANDREL_WEB_DIR)
set(QUANDREL_WEB_ZIP ${PROJECT_BINARY_DIR}/${stage_name}.zip)
set(sources "")
set(entries "")
foreach(file IN LISTS page_files)
  list(APPEND sources ${page_dir}/${file})
  list(APPEND entries ${stage_name}/${file})
endforeach()
# The wasm module is inside the loader. The zip's
# entries carry the release date, not the build's time.
add_custom_command(
  OUTPUT ${QUANDREL_WEB_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage_name}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${stage_name}
  COMMAND ${CMAKE_COMMAND} -E copy ${sources} ${stage_name}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${QUANDREL_WEB_ZIP} --format=zip --mtime=${QUANDREL_RELEASE_DATE}
          -- ${entries}
  WORKING_DIRECTORY ${out}
  DEPENDS Quandrel Quandrel_page ${sources}
  COMMENT "Packing ${stage_name}.zip")
add_custom_target(package ALL DEPENDS ${QUANDREL_WEB_ZIP})
