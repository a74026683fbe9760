#!/usr/bin/env bash
# run_doc_examples.sh SOURCE_DIR BIN_DIR
# Runs every example block of README.md and of each docs/*.md, in the order shown: a fenced block whose
# opening line is "```sh example" (or "```sh example exit=N" for a block that ends with
# exit status N). Each document gets a fresh folder holding a copy of examples/, the
# built plyhost first on the PATH; each block runs there as its own bash script (files
# carry over from block to block, shell variables do not), with -e and pipefail unless it
# states an exit status, in which case its last command's status must be that one. Prints
# each failing block with its place and output; exit 1 if any failed.
set -uo pipefail
source_dir=$1 bin_dir=$2
failures=0 blocks=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export PATH="$bin_dir:$PATH" PLYHOST_NO_LAUNCH=1
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

for doc in "$source_dir/README.md" "$source_dir"/docs/*.md; do
  name=${doc#"$source_dir"/}
  folder=$work/$(echo "$name" | tr '/' '_')
  mkdir -p "$folder"
  cp -R "$source_dir/examples" "$folder/examples"
  # One file per block: BLOCK-LINE-EXPECTED.sh
  awk -v out="$work/blocks" -v tag="$(echo "$name" | tr '/' '_')" '
    /^```sh example( exit=[0-9]+)?[ \t]*$/ {
      expected = 0
      if (match($0, /exit=[0-9]+/)) expected = substr($0, RSTART + 5, RLENGTH - 5)
      file = sprintf("%s/%s-%05d-%d.sh", out, tag, NR, expected); inside = 1; next
    }
    inside && /^```/ { inside = 0; close(file); next }
    inside { print > file }
  ' < <(mkdir -p "$work/blocks"; cat "$doc")
  for block in "$work/blocks/$(echo "$name" | tr '/' '_')"-*.sh; do
    [[ -f $block ]] || continue
    blocks=$((blocks + 1))
    base=$(basename "$block" .sh)
    line=$((10#$(echo "$base" | sed 's/.*-\([0-9]*\)-[0-9]*$/\1/')))
    expected=${base##*-}
    if [[ $expected == 0 ]]; then
      (cd "$folder" && bash -eo pipefail "$block") >"$work/out" 2>&1
    else
      (cd "$folder" && bash "$block") >"$work/out" 2>&1
    fi
    status=$?
    if [[ $status != "$expected" ]]; then
      failures=$((failures + 1))
      echo "FAIL: $name:$line: the example block ends with exit status $status, not $expected:" >&2
      sed 's/^/    /' "$block" >&2
      echo "  its output:" >&2
      sed 's/^/    /' "$work/out" >&2
    fi
  done
done
echo "$blocks example blocks run, $failures failed"
exit $((failures > 0))
