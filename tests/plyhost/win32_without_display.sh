#!/usr/bin/env bash
# win32_without_display.sh WINDOWS_PLYHOST EXAMPLES: plyhost.exe under wine with no X
# display (its own wine server, started without DISPLAY, so no window can be made):
# --ui win32, for a person and with a script, is refused naming why (exit status 2, one
# line) before the scene is read, and writes nothing; so is gui, the host window. The caller has set WINEPREFIX and
# WINEDEBUG and has ended any wine server of that prefix; this one is ended at the end.
set -euo pipefail
windows=$1 examples=$2
work=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY
cp "$examples/robot.json" "$work/robot.json"
printf 'key escape\n' >"$work/script.txt"
status=0
for args in "--ui win32" "--ui win32 -o out.json" "--ui win32 --ui-script script.txt"; do
  code=0
  # shellcheck disable=SC2086 # the words of $args are the arguments
  (cd "$work" && wine "$windows" run robot.json $args >"$work/out" 2>"$work/err") || code=$?
  line=$(cat "$work/err")
  if [[ $code -ne 2 || $line != "plyhost: --ui win32: no dialog can be shown here: "* ||
        $(wc -l <"$work/err") -ne 1 || -s $work/out ]]; then
    echo "win32_without_display: run robot.json $args: exit $code: $line" >&2
    status=1
  fi
  if [[ $(cd "$work" && ls) != $'err\nout\nrobot.json\nscript.txt' ]]; then
    echo "win32_without_display: run robot.json $args wrote a file" >&2
    status=1
  fi
done
code=0
(cd "$work" && XDG_CONFIG_HOME="$work/config" wine "$windows" gui robot.json >"$work/out" 2>"$work/err") || code=$?
line=$(cat "$work/err")
if [[ $code -ne 2 || $line != "plyhost: gui: no window can be shown here: "* || $(wc -l <"$work/err") -ne 1 ||
      -s $work/out || -e $work/config ]]; then
  echo "win32_without_display: gui robot.json: exit $code: $line" >&2
  status=1
fi
if ((status == 0)); then
  echo "win32_without_display: --ui win32 and gui with no display are refused naming why (4 calls)"
fi
exit $status
