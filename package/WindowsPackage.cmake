# The Windows program's packages, made by the `package` target (part of every
# build): a zip, and a Windows Installer package built with wixl (msitools)
# that installs into Program Files\Quandrel with a Start-menu entry. Both hold
# Quandrel.exe and the copyright file.
find_program(WIXL wixl REQUIRED)
find_program(MSIBUILD msibuild REQUIRED)

set(out ${CMAKE_CURRENT_BINARY_DIR})
set(stage_name Quandrel-${PROJECT_VERSION})
set(stage ${out}/${stage_name})
include(CopyrightWindows.cmake)
# The copyright file has CRLF line ends throughout, for Notepad; the
# placeholders' own line ends are LF as well, so the whole text is converted.
configure_file(copyright.in ${out}/copyright.lf @ONLY)
file(READ ${out}/copyright.lf copyright)
string(REPLACE "\n" "\r\n" copyright "${copyright}")
set(written "")
if(EXISTS ${out}/copyright.txt)
  file(READ ${out}/copyright.txt written)
endif()
if(NOT written STREQUAL copyright)
  file(WRITE ${out}/copyright.txt "${copyright}")
endif()

# What the installer script needs beside the staging folder.
set(QUANDREL_UPGRADE_CODE A5D07A6A-8ADB-4905-911F-207FCCF2EA78)
set(installer_settings ${out}/WindowsInstallerSettings.cmake)
file(CONFIGURE OUTPUT ${installer_settings} @ONLY CONTENT [=[
set(WIXL "@WIXL@")
set(MSIBUILD "@MSIBUILD@")
set(QUANDREL_UPGRADE_CODE "@QUANDREL_UPGRADE_CODE@")
set(QUANDREL_PRODUCT_NAME "@QUANDREL_PRODUCT_NAME@")
set(QUANDREL_DEVELOPER_NAME "@QUANDREL_DEVELOPER_NAME@")
set(QUANDREL_COMPANY_NAME "@QUANDREL_COMPANY_NAME@")
set(QUANDREL_SUMMARY "@QUANDREL_SUMMARY@")
set(QUANDREL_SUMMARY_ZH "@QUANDREL_SUMMARY_ZH@")
set(QUANDREL_GENERIC_NAME "@QUANDREL_GENERIC_NAME@")
set(QUANDREL_GENERIC_NAME_ZH "@QUANDREL_GENERIC_NAME_ZH@")
]=])
set(installer_script ${CMAKE_CURRENT_SOURCE_DIR}/WindowsInstaller.cmake)
set(installer_inputs ${installer_script} ${CMAKE_CURRENT_SOURCE_DIR}/Quandrel.wxs.in ${installer_settings})

set(QUANDREL_ZIP ${PROJECT_BINARY_DIR}/${stage_name}-win64.zip)
set(QUANDREL_MSI ${PROJECT_BINARY_DIR}/${stage_name}-x64.msi)
set(QUANDREL_ICON_FILE ${PROJECT_BINARY_DIR}/res/windows/quandrel.ico)
set(staged ${stage}/Quandrel.exe ${stage}/copyright.txt ${stage}/Quandrel.ico)
add_custom_command(
  OUTPUT ${staged}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:Quandrel> ${stage}/Quandrel.exe
  COMMAND ${CMAKE_COMMAND} -E copy ${out}/copyright.txt ${stage}/copyright.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${QUANDREL_ICON_FILE} ${stage}/Quandrel.ico
  DEPENDS Quandrel ${out}/copyright.txt ${QUANDREL_ICON_FILE})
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
  COMMAND ${CMAKE_COMMAND} -DSETTINGS=${installer_settings} -DVERSION=${PROJECT_VERSION}
          -DSTAGE=${stage} -DOUTPUT=${QUANDREL_MSI} -P ${installer_script}
  DEPENDS ${staged} ${installer_inputs}
  COMMENT "Building ${stage_name}-x64.msi")
add_custom_target(package ALL DEPENDS ${QUANDREL_ZIP} ${QUANDREL_MSI})

# For the installer's tests (tests/windows/check_msi.py): a rebuild of this
# version whose exe differs (a byte appended: data past the image's last
# section, which Windows does not load), and the next version, the fourth
# field one higher.
if(QUANDREL_TESTS)
  set(test_packages ${out}/test-packages)
  string(REGEX REPLACE "[0-9]+$" "" version_head ${PROJECT_VERSION})
  string(REGEX MATCH "[0-9]+$" tweak ${PROJECT_VERSION})
  math(EXPR tweak "${tweak} + 1")
  set(next_version ${version_head}${tweak})
  set(test_msis "")
  foreach(kind rebuild next)
    if(kind STREQUAL "rebuild")
      set(version ${PROJECT_VERSION})
    else()
      set(version ${next_version})
    endif()
    set(kind_stage ${test_packages}/${kind})
    set(msi ${test_packages}/${kind}.msi)
    add_custom_command(
      OUTPUT ${msi}
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${stage} ${kind_stage}
      COMMAND ${CMAKE_COMMAND} -DFILE=${kind_stage}/Quandrel.exe -P ${CMAKE_CURRENT_SOURCE_DIR}/AppendByte.cmake
      COMMAND ${CMAKE_COMMAND} -DSETTINGS=${installer_settings} -DVERSION=${version}
              -DSTAGE=${kind_stage} -DOUTPUT=${msi} -P ${installer_script}
      DEPENDS ${staged} ${installer_inputs} AppendByte.cmake
      COMMENT "Building the installer's test package: ${kind}, ${version}")
    list(APPEND test_msis ${msi})
  endforeach()
  add_custom_target(installer_test_packages ALL DEPENDS ${test_msis})
endif()
