# The Windows program's packages, made by the `package` target (part of every
# build): a zip, and a Windows Installer package built with wixl (msitools)
# that installs into Program Files\Quandrel with a Start-menu entry. Both hold
# Quandrel.exe and the copyright file.
if(TARGET Quandrel)
  set(program Quandrel)
elseif(TARGET bare_dialog_win32)
  # Until the program's own target is there, the bare dialog stands in.
  set(program bare_dialog_win32)
else()
  return()
endif()
find_program(WIXL wixl REQUIRED)

set(out ${CMAKE_CURRENT_BINARY_DIR})
set(stage_name Quandrel-${PROJECT_VERSION})
set(stage ${out}/${stage_name})
include(CopyrightWindows.cmake)
configure_file(copyright.in ${out}/copyright.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(Quandrel.wxs.in ${out}/Quandrel.wxs @ONLY)

set(QUANDREL_ZIP ${PROJECT_BINARY_DIR}/${stage_name}-win64.zip)
set(QUANDREL_MSI ${PROJECT_BINARY_DIR}/${stage_name}-x64.msi)
set(staged ${stage}/Quandrel.exe ${stage}/copyright.txt)
add_custom_command(
  OUTPUT ${staged}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${program}> ${stage}/Quandrel.exe
  COMMAND ${CMAKE_COMMAND} -E copy ${out}/copyright.txt ${stage}/copyright.txt
  DEPENDS ${program} ${out}/copyright.txt)
# The zip's entries carry the release date, not the build's time.
add_custom_command(
  OUTPUT ${QUANDREL_ZIP}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${QUANDREL_ZIP} --format=zip --mtime=${QUANDREL_RELEASE_DATE}
          -- ${stage_name}/Quandrel.exe ${stage_name}/copyright.txt
  WORKING_DIRECTORY ${out}
  DEPENDS ${staged}
  COMMENT "Packing ${stage_name}-win64.zip")
add_custom_command(
  OUTPUT ${QUANDREL_MSI}
  COMMAND ${WIXL} --arch x64 --output ${QUANDREL_MSI} ${out}/Quandrel.wxs
  DEPENDS ${staged} ${out}/Quandrel.wxs
  COMMENT "Building ${stage_name}-x64.msi")
add_custom_target(package ALL DEPENDS ${QUANDREL_ZIP} ${QUANDREL_MSI})
