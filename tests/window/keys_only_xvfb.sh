#!/usr/bin/env bash
# keys_only_xvfb.sh PLYHOST EXAMPLES
# The host window used with keys alone, as a person at a keyboard (xdotool types through
# XTEST) on a virtual display with no window manager: `plyhost gui robot.json`, Alt+P and
# Enter open the command, Down Down Enter chooses the shadow pass, Ctrl+Shift+S and Enter
# save under the proposed name, Ctrl+Q quits; the saved bytes must be those of
# `plyhost run --pass shadow`. Xvfb is xvfb-run's (its own display number and
# authority file, no TCP), and only the processes started here are stopped.
set -euo pipefail
plyhost=$1 examples=$2
work=$(mktemp -d)
gui=""
cleanup() {
  [[ -n $gui ]] && kill "$gui" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
cp "$examples/robot.json" "$work/"
cd "$work"
export XDG_CONFIG_HOME=$work/config
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

fail() { echo "keys_only_xvfb: $*" >&2; exit 1; }
# The focused window's title, once it is the one expected: up to 60 s, as a sanitizer build
# on a busy machine takes many seconds to show a window.
await_focus() {
  local title
  for _ in $(seq 600); do
    title=$(xdotool getwindowfocus getwindowname 2>/dev/null || true)
    [[ $title == "$1" ]] && return 0
    sleep 0.1
  done
  fail "waited for the focus on \"$1\"; it is on \"$title\""
}

"$plyhost" gui robot.json --no-launch 2>gui.err &
gui=$!
await_focus "robot.json — Robot"
xdotool key alt+p
sleep 1
xdotool key Return
await_focus "Plyforge"
xdotool key Down Down Return
await_focus "*robot.json — Robot_Shadow"
xdotool key ctrl+shift+s
await_focus "Save the scene as"
xdotool key Return
await_focus "robot_Shadow.json — Robot_Shadow"
[[ -f robot_Shadow.json ]] || fail "robot_Shadow.json was not saved"
xdotool key ctrl+q
for _ in $(seq 50); do kill -0 "$gui" 2>/dev/null || break; sleep 0.1; done
kill -0 "$gui" 2>/dev/null && fail "Ctrl+Q did not end the window"
status=0
wait "$gui" || status=$?
gui=""
[[ $status == 0 ]] || fail "plyhost gui: exit $status: $(cat gui.err)"

"$plyhost" run "$examples/robot.json" --pass shadow -o expected.json 2>/dev/null
cmp -s robot_Shadow.json expected.json || fail "robot_Shadow.json differs from plyhost run --pass shadow"
