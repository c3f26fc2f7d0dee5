# Appends one byte to FILE (cmake -DFILE=... -P AppendByte.cmake).
file(APPEND ${FILE} "+")
