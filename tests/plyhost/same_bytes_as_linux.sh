#!/usr/bin/env bash
# same_bytes_as_linux.sh LINUX_PLYHOST WINDOWS_PLYHOST EXAMPLES: runs every fixed pass of
# the examples with the Linux plyhost and with plyhost.exe under wine (WINEPREFIX and
# WINEDEBUG as the caller set them) and fails unless both write the same bytes.
set -euo pipefail
linux=$1 windows=$2 examples=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for scene in robot stage; do
  for kind in diffuse specularity shadow dof; do
    cp "$examples/$scene.json" "$work/$scene.json"
    (cd "$work" && "$linux" run "$scene.json" --pass "$kind" -o linux.json 2>/dev/null)
    (cd "$work" && wine "$windows" run "$scene.json" --pass "$kind" -o windows.json 2>/dev/null)
    if ! cmp -s "$work/linux.json" "$work/windows.json"; then
      echo "same_bytes_as_linux: $scene.json --pass $kind: plyhost.exe wrote other bytes" >&2
      status=1
    fi
    rm -f "$work/linux.json" "$work/windows.json"
  done
done
[[ $status -eq 0 ]] && echo "same_bytes_as_linux: plyhost.exe writes the Linux build's bytes (8 passes)"
exit $status
