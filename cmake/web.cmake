# Settings of the web build (the "web" preset: Emscripten's toolchain).
#
# Emscripten's linker runs JavaScript tools under node, which needs Debian's
# node modules (acorn); a node that is not Debian's own does not look for
# them in /usr/share/nodejs. Every link gets that path, however the build
# is started.
set(node_path /usr/share/nodejs)
if(DEFINED ENV{NODE_PATH} AND NOT "$ENV{NODE_PATH}" STREQUAL "")
  string(PREPEND node_path "$ENV{NODE_PATH}:")
endif()
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${node_path})

# C++ exceptions are the kit's way of reporting a handler's failure, as on
# the other platforms; Emscripten leaves them out unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

