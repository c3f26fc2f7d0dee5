#!/usr/bin/env bash
# The compile databases of the Windows and the web builds, for clang-tidy in
# the release stage (clang_tidy.py): each preset configured, not built, into
# BUILD_DIR/lint/<preset>/, side by side. The layers' units include no
# header that a build makes; the configure writes the version header.
#   Usage: compile_databases.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1 build_dir=$2
cd "$source_dir"
mkdir -p "$build_dir/lint"
presets=(windows web)
declare -A pids
for preset in "${presets[@]}"; do
  cmake --preset "$preset" -B "$build_dir/lint/$preset" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
    > "$build_dir/lint/$preset.log" 2>&1 &
  pids[$preset]=$!
done
status=0
for preset in "${presets[@]}"; do
  if ! wait "${pids[$preset]}"; then
    echo "FAIL configuring the $preset preset for clang-tidy ($build_dir/lint/$preset.log):"
    tail -20 "$build_dir/lint/$preset.log"
    status=1
  fi
done
[[ $status -eq 0 ]] && echo "compile databases of the windows and web presets in $build_dir/lint/"
exit $status
