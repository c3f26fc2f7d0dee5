# The Windows build's resources: a resource script written at build time from
# the data in this folder, with the icon rendered from the SVG master, and
# compiled by windres. The tools that write them run on the build machine, so
# they are built there, with its own compiler, as a project of their own.
include(ExternalProject)
set(host_dir ${CMAKE_CURRENT_BINARY_DIR}/host-tools)
set(icon_builder ${host_dir}/icon_builder)
set(script_writer ${host_dir}/resource_script_writer)
ExternalProject_Add(res_host_tools
  SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/tools
  BINARY_DIR ${host_dir}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DQUANDREL_SOURCE_DIR=${PROJECT_SOURCE_DIR}
             -DQUANDREL_GENERATED_DIR=${PROJECT_BINARY_DIR}
  # A handful of files: two jobs are plenty, beside the cross build's own.
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${host_dir} --parallel 2
  # Always asked: the host build itself knows whether the data changed.
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${icon_builder} ${script_writer}
  INSTALL_COMMAND "")

set(out ${CMAKE_CURRENT_BINARY_DIR}/windows)
set(icon_file ${out}/quandrel.ico)
add_custom_command(
  OUTPUT ${icon_file}
  COMMAND ${icon_builder} ${CMAKE_CURRENT_SOURCE_DIR}/icon/quandrel.svg
          ${CMAKE_CURRENT_SOURCE_DIR}/icon/quandrel-small.svg ${icon_file} ${out}/png
  DEPENDS ${icon_builder} icon/quandrel.svg icon/quandrel-small.svg
  COMMENT "Rendering the icon")

# The manifest names the processor the exe is built for.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  set(manifest_architecture amd64)
else()
  message(FATAL_ERROR "No manifest architecture for ${CMAKE_SYSTEM_PROCESSOR}")
endif()
set(rc_file ${out}/Quandrel.rc)
add_custom_command(
  OUTPUT ${rc_file} ${out}/Quandrel.manifest
  COMMAND ${script_writer} ${rc_file} ${out}/Quandrel.manifest ${icon_file}
          ${manifest_architecture}
  DEPENDS ${script_writer} ${icon_file}
  COMMENT "Writing the resource script")

# The compiled resources, linked into a program as an object of its own.
add_library(quandrel_windows_res OBJECT ${rc_file})
set_source_files_properties(${rc_file} PROPERTIES OBJECT_DEPENDS "${icon_file};${out}/Quandrel.manifest")

# quandrel_add_windows_resources(TARGET): the program's resources go into
# TARGET's exe.
function(quandrel_add_windows_resources target)
  target_link_libraries(${target} PRIVATE quandrel_windows_res)
endfunction()
