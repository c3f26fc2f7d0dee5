# Builds the Windows Installer package of one version from a staging folder
# (cmake -P, at build time):
#
#   cmake -DSETTINGS=WindowsInstallerSettings.cmake -DVERSION=1.0.0.1
#         -DSTAGE=folder -DOUTPUT=package.msi -P WindowsInstaller.cmake
#
# STAGE holds Quandrel.exe, copyright.txt and Quandrel.ico; SETTINGS holds the
# texts, the upgrade code and the tools (WindowsPackage.cmake writes it).
#
# Codes: the upgrade code never changes. The product code is a name-based
# UUID of the version, so every build of one version is the same product:
# installing a rebuild over it never adds a second entry to Add/Remove
# Programs (Windows asks REINSTALL=ALL REINSTALLMODE=vomus of a rebuild whose
# files changed, and then repairs the product with them). The package code is
# a name-based UUID of the files the package holds: identical packages share
# it, different ones never do. Every other version, earlier or later, is
# removed before this one is installed.
#
# Version: Windows Installer compares only three fields (major < 256,
# minor < 256, build < 65536) and ignores a fourth, so a.b.c.d becomes
# a.b.(c * 1000 + d), with c ≤ 65 and d ≤ 999: 1.0.0.1 is 1.0.1 and 1.0.1.0 is
# 1.0.1000, and every later four-part version is a later product version.
include(${SETTINGS})

string(REGEX MATCH "^([0-9]+)\\.([0-9]+)\\.([0-9]+)\\.([0-9]+)$" matched "${VERSION}")
if(NOT matched)
  message(FATAL_ERROR "Version ${VERSION} has not four numeric fields")
endif()
set(major ${CMAKE_MATCH_1})
set(minor ${CMAKE_MATCH_2})
set(release ${CMAKE_MATCH_3})
set(tweak ${CMAKE_MATCH_4})
if(major GREATER 255 OR minor GREATER 255 OR release GREATER 65 OR tweak GREATER 999)
  message(FATAL_ERROR "Version ${VERSION} does not fit a Windows Installer version "
                      "(at most 255.255.65.999)")
endif()
math(EXPR build "${release} * 1000 + ${tweak}")
set(product_version ${major}.${minor}.${build})
string(UUID product_code NAMESPACE ${QUANDREL_UPGRADE_CODE} NAME "${VERSION}" TYPE SHA1 UPPER)

set(contents "")
foreach(file Quandrel.exe copyright.txt Quandrel.ico)
  file(SHA256 ${STAGE}/${file} hash)
  string(APPEND contents "${file} ${hash}\n")
endforeach()
string(UUID package_code NAMESPACE ${product_code} NAME "${contents}" TYPE SHA1 UPPER)

# wixl finds the files relative to the description, so it lies beside STAGE.
get_filename_component(stage_name ${STAGE} NAME)
set(wxs ${STAGE}.wxs)
configure_file(${CMAKE_CURRENT_LIST_DIR}/Quandrel.wxs.in ${wxs} @ONLY)
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${WIXL} --arch x64 --output ${OUTPUT} ${wxs} COMMAND_ERROR_IS_FATAL ANY)

# The Chinese texts, as the exe's version block has them. The database gets
# code page 65001 first: with it, the package's strings are UTF-8, which
# Windows Installer turns into any text, whatever the system's code page.
set(codepage_table ${STAGE}.codepage/_ForceCodepage.idt)
file(WRITE ${codepage_table} "\r\n\r\n65001\t_ForceCodepage\r\n")
set(queries
    "UPDATE `Property` SET `Value` = '${QUANDREL_COMPANY_NAME}' WHERE `Property` = 'Manufacturer'"
    "UPDATE `Property` SET `Value` = '${QUANDREL_SUMMARY_ZH}' WHERE `Property` = 'ARPCOMMENTS'"
    "UPDATE `Shortcut` SET `Description` = '${QUANDREL_GENERIC_NAME_ZH}' WHERE `Shortcut` = 'StartMenuEntry'")
foreach(text "${QUANDREL_COMPANY_NAME}" "${QUANDREL_SUMMARY_ZH}" "${QUANDREL_GENERIC_NAME_ZH}")
  if(text MATCHES "'")
    message(FATAL_ERROR "A quote in a text would end its SQL string: ${text}")
  endif()
endforeach()
set(query_options "")
foreach(query IN LISTS queries)
  list(APPEND query_options -q "${query}")
endforeach()
execute_process(
  COMMAND ${MSIBUILD} ${OUTPUT} -i ${codepage_table} ${query_options}
          -s "${QUANDREL_PRODUCT_NAME} ${VERSION}" "${QUANDREL_COMPANY_NAME}" "x64;2052" "{${package_code}}"
  COMMAND_ERROR_IS_FATAL ANY)
