# Writes a page's service worker (cmake -P, from the script the build writes
# beside it, <program>-worker.cmake, which sets TEMPLATE, FILES and
# PAGE_DIR): sw.js in PAGE_DIR from TEMPLATE, with the files it keeps
# (FILES, in PAGE_DIR) and its cache named after their content. Any changed
# file changes sw.js, and the browser installs a new worker only when
# sw.js itself changes: so every change reaches a returning user, with or
# without a new version number.
set(digests "")
foreach(file IN LISTS FILES)
  file(SHA256 ${PAGE_DIR}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
endforeach()
string(SHA256 content "${digests}")
string(SUBSTRING ${content} 0 16 QUANDREL_WEB_CONTENT)
# The folder itself (the manifest's start address) is index.html.
list(PREPEND FILES ./)
list(JOIN FILES "\", \"" QUANDREL_WEB_FILES)
set(QUANDREL_WEB_FILES "\"${QUANDREL_WEB_FILES}\"")
configure_file(${TEMPLATE} ${PAGE_DIR}/sw.js @ONLY)
