#!/usr/bin/env bash
# clang-tidy over the program's own sources, with the checks of .clang-tidy;
# any finding fails.  Usage: lint.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1 build_dir=$2
run-clang-tidy -quiet -j "$(nproc)" -p "$build_dir" \
  "$source_dir/(app|convert|kit|res|ui)/.*\.cpp$" > "$build_dir/clang-tidy.log" 2>&1 || {
  grep -E 'warning:|error:' "$build_dir/clang-tidy.log" | sort -u
  exit 1
}
echo "clang-tidy: no findings in $(ls "$source_dir"/{app,convert,kit,kit/qt,res,ui}/*.cpp | wc -l) sources"
