# The version block: the one place these values live. The build turns them
# into the program's version data, the project version, the desktop entry and
# the AppStream metainfo.
set(QUANDREL_FILE_VERSION "1.0.0.1")
set(QUANDREL_PRODUCT_VERSION "1.0.0.1")
set(QUANDREL_FILE_FLAGS_MASK 0x3F)
set(QUANDREL_FILE_FLAGS 0x0)
set(QUANDREL_FILE_OS 0x00040004)
set(QUANDREL_FILE_TYPE 0x1)
set(QUANDREL_FILE_SUBTYPE 0x0)
set(QUANDREL_STRING_TABLE_KEY "080404B0")
set(QUANDREL_COMPANY_NAME "Quandrel 开发者")
set(QUANDREL_FILE_DESCRIPTION "Quandrel")
set(QUANDREL_INTERNAL_NAME "Quandrel.exe")
# Shown whole on one line of the About box (114 dialog units), so kept short.
set(QUANDREL_LEGAL_COPYRIGHT "© 2026 ${QUANDREL_COMPANY_NAME}")
set(QUANDREL_ORIGINAL_FILENAME "Quandrel.exe")
set(QUANDREL_PRODUCT_NAME "Quandrel")
set(QUANDREL_TRANSLATION_LANGUAGE 0x0804)
set(QUANDREL_TRANSLATION_CODE_PAGE 0x04B0)
set(QUANDREL_RELEASE_DATE "2026-12-15")

# How the desktop knows the program.
set(QUANDREL_APP_ID "org.quandrel.Quandrel")
set(QUANDREL_SUMMARY "在十进制与36进制之间转换整数")
