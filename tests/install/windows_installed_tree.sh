#!/usr/bin/env bash
# windows_installed_tree.sh BUILD_DIR EXAMPLES_DIR
# The Windows build's installed tree, run under wine (WINEPREFIX and WINEARCH as the caller
# set them): installed into a temporary folder and moved, plyhost.exe started from another
# folder finds the module in plugins/ (not beside itself) and a language module put beside
# it there, runs a pass, and loads a copy of the module alone in a third folder (--module),
# as the module's imports are all beside plyhost.exe.
set -euo pipefail
build=$1 examples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "windows_installed_tree: $*" >&2; exit 1; }
cmake --install "$build" --prefix "$work/installed" >/dev/null
mv "$work/installed" "$work/moved"
tree=$work/moved
[[ -f $tree/plugins/plyforge.hxt ]] || fail "no plugins/plyforge.hxt in the installed tree"
[[ ! -e $tree/plyforge.hxt ]] || fail "plyforge.hxt installed beside plyhost.exe too"
for dll in libplyhost.dll libplyui.dll libstdc++-6.dll libwinpthread-1.dll; do
  [[ -f $tree/$dll ]] || fail "no $dll beside plyhost.exe"
done
mkdir "$work/elsewhere" "$work/far"
cd "$work/elsewhere"
menu=$(wine "$tree/plyhost.exe" menu | tr -d '\r')
[[ $menu == $'0\tPlyforge' ]] || fail "menu from plugins/: \"$menu\""
cp "$examples/robot.json" .
wine "$tree/plyhost.exe" run robot.json --pass shadow -o robot_Shadow.json 2>/dev/null
[[ -s robot_Shadow.json ]] || fail "the installed plyhost.exe wrote no robot_Shadow.json"
cp "$tree/plugins/plyforge.hxt" "$work/far/"
menu=$(wine "$tree/plyhost.exe" menu --module "$(winepath -w "$work/far/plyforge.hxt")" | tr -d '\r')
[[ $menu == $'0\tPlyforge' ]] || fail "menu of a copy alone in another folder: \"$menu\""
cp "$examples/plyforge.lng" "$tree/plugins/"
menu=$(wine "$tree/plyhost.exe" menu | tr -d '\r')
[[ $menu == $'0\tPlyforge-Renderdurchgang' ]] || fail "menu with plugins/plyforge.lng: \"$menu\""
echo "windows_installed_tree: plugins/plyforge.hxt and its language module load from $tree"
