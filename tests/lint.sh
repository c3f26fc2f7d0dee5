#!/usr/bin/env bash
# clang-tidy over the program's own sources, with the checks of .clang-tidy,
# on the compile database of the build; any finding fails.
#   Usage: lint.sh SOURCE_DIR BUILD_DIR [PART PARTS]
# With PART and PARTS, only the PART-th of PARTS shares of the units (every
# PARTS-th in name order, from the PART-th), so that CTest runs the shares
# side by side with the other tests rather than all units in one test.
set -euo pipefail
source_dir=$1 build_dir=$2 part=${3:-1} parts=${4:-1}
pattern="$source_dir/(app|convert|kit|res|ui)/.*\\.cpp$"
mapfile -t units < <(python3 - "$build_dir/compile_commands.json" "$pattern" "$part" "$parts" <<'PY'
import json, re, sys
database, pattern, part, parts = sys.argv[1], re.compile(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
files = sorted({entry["file"] for entry in json.load(open(database)) if pattern.search(entry["file"])})
print("\n".join(files[part - 1::parts]))
PY
)
if [[ ${#units[@]} -eq 0 || -z ${units[0]} ]]; then
  echo "no units in share $part of $parts"
  exit 1
fi
log="$build_dir/clang-tidy.$part-of-$parts.log"
run-clang-tidy -quiet -j 1 -p "$build_dir" "${units[@]/#/^}" > "$log" 2>&1 || {
  grep -E 'warning:|error:' "$log" | sort -u
  exit 1
}
echo "clang-tidy: no findings in ${#units[@]} units (share $part of $parts)"
