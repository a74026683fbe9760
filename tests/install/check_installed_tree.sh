#!/usr/bin/env bash
# check_installed_tree.sh headless|qt PREFIX
# Checks an installed plyforge tree (a `cmake --install` prefix or unpacked packages) from
# a fresh folder outside it, with no environment help: `headless` runs the installed
# plyhost on a copied example without --module, lists the menu, and checks that nothing
# installed loads a Qt library and that --ui qt and gui name the package to install; `qt` checks
# that --ui qt then finds the backend (and, without a display, is bad arguments), and that
# gui finds the window with its desktop entry and icon (the same refusal). Both
# check the man pages (compressed), the docs and the bash completion. Prints one line per failure; exit 1 if any.
set -uo pipefail
mode=$1
prefix=$(cd "$2" && pwd)
plyhost=$prefix/bin/plyhost
failures=0
fail() { echo "FAIL ($mode, $prefix): $*" >&2; failures=$((failures + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
unset LD_LIBRARY_PATH PLYHOST_NO_LAUNCH

for file in bin/plyhost share/man/man1/plyhost.1.gz share/bash-completion/completions/plyhost \
            share/doc/plyforge/README.md share/doc/plyforge/LICENSE share/doc/plyforge/copyright \
            share/doc/plyforge/changelog.gz share/doc/plyforge/docs/user-guide.md \
            share/plyforge/examples/robot.json share/plyforge/examples/plyforge.lng; do
  [[ -f $prefix/$file ]] || fail "$file is not installed"
done
if [[ $mode == qt ]]; then
  for file in share/doc/plyforge-qt/copyright share/doc/plyforge-qt/changelog.gz; do
    [[ -f $prefix/$file ]] || fail "$file is not installed"
  done
fi
# Man pages are installed compressed, as Debian's policy asks, and only so.
uncompressed=$(find "$prefix/share/man" -type f ! -name '*.gz')
[[ -z $uncompressed ]] || fail "uncompressed man pages: $uncompressed"
library_dir=$(dirname "$(find "$prefix" -name plyforge.hxt -print -quit)")
[[ -f $library_dir/plyforge.hxt ]] || fail "plyforge.hxt is not installed"

cp "$prefix/share/plyforge/examples/robot.json" "$prefix/share/plyforge/examples/first_model_red.script" .
if [[ $mode == headless ]]; then
  "$plyhost" run robot.json --pass shadow --no-launch 2>err >out || fail "run --pass shadow: $(cat err)"
  grep -q 'wrote "robot_Shadow.json"' err || fail "run --pass shadow: summary line: $(cat err)"
  "$plyhost" check robot_Shadow.json >out 2>err || fail "check of the result: $(cat err)"
  "$plyhost" run robot.json --ui-script first_model_red.script -o red.json >out 2>err ||
    fail "run --ui-script: $(cat err)"
  [[ $("$plyhost" menu 2>&1) == $'0\tPlyforge' ]] || fail "menu: $("$plyhost" menu 2>&1)"

  for binary in "$plyhost" "$library_dir"/*; do
    linked=$(ldd "$binary" 2>&1)
    grep -q "not found" <<<"$linked" && fail "ldd $binary: $linked"
    grep -qi "libQt" <<<"$linked" && fail "$binary loads Qt: $(grep -i libQt <<<"$linked" | head -n 1)"
  done
  "$plyhost" run robot.json --ui qt -o qt.json >out 2>err
  status=$?
  [[ $status == 1 ]] || fail "--ui qt without the backend: exit $status, not 1"
  grep -q "install the package plyforge-qt" err || fail "--ui qt without the backend: $(cat err)"
  "$plyhost" gui robot.json >out 2>err
  status=$?
  [[ $status == 1 ]] || fail "gui without the Qt window: exit $status, not 1"
  grep -q "install the package plyforge-qt" err || fail "gui without the Qt window: $(cat err)"
else
  [[ -f $library_dir/libplyui_qt.so ]] || fail "libplyui_qt.so is not installed beside the module"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$plyhost" run robot.json --ui qt \
    -o qt.json >out 2>err
  status=$?
  [[ $status == 2 ]] || fail "--ui qt without a display: exit $status, not 2: $(cat err)"
  grep -q "no display" err || fail "--ui qt without a display: $(cat err)"
  [[ -f $library_dir/libplyhost_window_qt.so ]] || fail "libplyhost_window_qt.so is not installed beside the module"
  for file in share/applications/plyforge-host.desktop share/icons/hicolor/scalable/apps/plyforge-host.svg; do
    [[ -f $prefix/$file ]] || fail "$file is not installed"
  done
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/plyforge-host.desktop" >out 2>&1 ||
      fail "desktop-file-validate: $(cat out)"
  fi
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$plyhost" gui robot.json >out 2>err
  status=$?
  [[ $status == 2 ]] || fail "gui without a display: exit $status, not 2: $(cat err)"
  grep -q "no display" err || fail "gui without a display: $(cat err)"
fi

page=$prefix/share/man/man1/plyhost.1.gz
if command -v groff >/dev/null; then
  for installed in "$prefix"/share/man/man*/*.gz; do
    warnings=$(gzip -dc "$installed" | groff -man -ww -z 2>&1)
    [[ -z $warnings ]] || fail "groff warns about $(basename "$installed"): $warnings"
  done
fi
if command -v man >/dev/null; then
  MANWIDTH=80 man -l "$page" >man.txt 2>err || fail "man -l: $(cat err)"
  grep -q "plyhost run \[OPTIONS\] \[SCENE.json" man.txt || fail "man -l shows no synopsis of run"
fi

completion=$(bash -c 'source "$1"; COMP_WORDS=(plyhost run robot.json --pass s); COMP_CWORD=4
                      _plyhost; echo "${COMPREPLY[*]}"' - "$prefix/share/bash-completion/completions/plyhost")
[[ $completion == "specularity shadow" ]] || fail "completion of --pass s: \"$completion\""

# Completion of a word in a folder holding robot.json, notes.txt and the folder shots:
# the words of the line (the last one completed; '' for an empty one) and what is offered.
mkdir completing && cd completing || exit 1
mkdir shots && touch robot.json notes.txt
complete_line() {
  bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _plyhost; echo "${COMPREPLY[*]}"' \
    - "$prefix/share/bash-completion/completions/plyhost" "$@"
}
while IFS='|' read -r words expected; do
  read -ra line <<<"$words"
  [[ ${line[-1]} == "''" ]] && line[-1]=
  got=$(complete_line "${line[@]}")
  [[ $got == "$expected" ]] || fail "completion of \"$words\": \"$got\", not \"$expected\""
done <<'LINES'
plyhost run robot.json --out-dir ''|shots
plyhost run robot.json --pass shadow,d|shadow,diffuse shadow,dof
plyhost run robot.json --pass = sh|shadow
plyhost run r|robot.json
plyhost run ''|shots robot.json -
plyhost check n|
LINES
ui=$(complete_line plyhost run robot.json --ui "")
[[ $ui == headless* && $ui != *win32* ]] || fail "completion of --ui offers \"$ui\""
cd "$work" || exit 1

exit $((failures > 0))
