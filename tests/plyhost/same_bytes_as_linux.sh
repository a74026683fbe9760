#!/usr/bin/env bash
# same_bytes_as_linux.sh LINUX_PLYHOST WINDOWS_PLYHOST EXAMPLES: runs every fixed pass of
# the examples with the Linux plyhost and with plyhost.exe under wine (WINEPREFIX and
# WINEDEBUG as the caller set them), then a batch of both examples with --pass all, -j 2
# and a manifest, then a scene piped through standard input and output (also in complete
# form), and fails unless both write the same bytes.
set -euo pipefail
linux=$1 windows=$2 examples=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
# Runs a program quietly; when it fails, says which call and shows its standard error.
quietly() {
  if ! "$@" 2>"$work/stderr"; then
    echo "same_bytes_as_linux: failed: $*" >&2
    cat "$work/stderr" >&2
    return 1
  fi
}
for scene in robot stage; do
  for kind in diffuse specularity shadow dof; do
    cp "$examples/$scene.json" "$work/$scene.json"
    (cd "$work" && quietly "$linux" run "$scene.json" --pass "$kind" -o linux.json)
    (cd "$work" && quietly wine "$windows" run "$scene.json" --pass "$kind" -o windows.json)
    if ! cmp -s "$work/linux.json" "$work/windows.json"; then
      echo "same_bytes_as_linux: $scene.json --pass $kind: plyhost.exe wrote other bytes" >&2
      status=1
    fi
    rm -f "$work/linux.json" "$work/windows.json"
  done
done

# A batch: each program in a folder of its own, so that the manifests name the same paths.
for side in linux windows; do
  mkdir -p "$work/$side/out"
  cp "$examples/robot.json" "$examples/stage.json" "$work/$side/"
done
batch=(run robot.json stage.json --pass all -j 2 --out-dir out --manifest out/manifest.json)
(cd "$work/linux" && quietly "$linux" "${batch[@]}")
(cd "$work/windows" && quietly wine "$windows" "${batch[@]}")
if ! diff -r "$work/linux/out" "$work/windows/out" >/dev/null; then
  echo "same_bytes_as_linux: a batch with --pass all -j 2: plyhost.exe wrote other files" >&2
  status=1
fi
if [[ $(ls "$work/windows/out" | wc -l) -ne 9 ]]; then
  echo "same_bytes_as_linux: a batch with --pass all -j 2: not 8 outputs and a manifest" >&2
  status=1
fi

# Standard input and output are pipes, as in a pipeline.
cat "$examples/robot.json" | quietly "$linux" run - --pass shadow -o - | cat >"$work/linux.json"
cat "$examples/robot.json" | quietly wine "$windows" run - --pass shadow -o - |
  cat >"$work/windows.json"
if ! cmp -s "$work/linux.json" "$work/windows.json"; then
  echo "same_bytes_as_linux: run - --pass shadow -o -: plyhost.exe wrote other bytes" >&2
  status=1
fi

# The complete forms: run --complete and plyhost complete of a kept output.
for call in "run - --pass shadow --complete -o -" "complete - -o -"; do
  read -r -a words <<<"$call"
  cat "$examples/stage.json" | quietly "$linux" "${words[@]}" | cat >"$work/linux.json"
  cat "$examples/stage.json" | quietly wine "$windows" "${words[@]}" | cat >"$work/windows.json"
  if ! cmp -s "$work/linux.json" "$work/windows.json"; then
    echo "same_bytes_as_linux: $call: plyhost.exe wrote other bytes" >&2
    status=1
  fi
done

[[ $status -eq 0 ]] &&
  echo "same_bytes_as_linux: plyhost.exe writes the Linux build's bytes (8 passes, a batch, a pipe, complete forms)"
exit $status
