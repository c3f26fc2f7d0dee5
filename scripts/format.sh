#!/usr/bin/env bash
# Formats every C and C++ file git tracks with the repository's .clang-format
# (clang-format 14), in place; tests/lint/clang_format.py checks the same files.
# Usage: scripts/format.sh [FILE...] (default: every tracked file)
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=$(command -v clang-format-14 || command -v clang-format)
if ! "$clang_format" --version | grep -q 'version 14\.'; then
  echo "format.sh: needs clang-format 14, found: $("$clang_format" --version)" >&2
  exit 1
fi
if [ $# -gt 0 ]; then
  "$clang_format" -i --style=file "$@"
else
  git ls-files -z -- '*.c' '*.cc' '*.cpp' '*.cxx' '*.h' '*.hh' '*.hpp' |
    xargs -0 -r "$clang_format" -i --style=file
fi
