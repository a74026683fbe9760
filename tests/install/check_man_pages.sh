#!/usr/bin/env bash
# check_man_pages.sh BUILD_DIR
# The build tree's man pages as a reader gets them: groff -man -ww reads each without a
# warning; NAME is "name \- what" in lower case, as man's index wants it; plyhost(1) has
# the sections a reader looks for; each page is installed compressed beside the plain one.
# Prints one line per failure; exit 1 if any.
set -uo pipefail
build=$1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

lower_case_name='^[a-z]([a-z0-9]|\\-)* \\- [a-z]'
pages=("$build"/share/man/man*/*.[0-9])
[[ -f ${pages[0]} ]] || { echo "FAIL: no man pages in $build/share/man" >&2; exit 1; }
for page in "${pages[@]}"; do
  name=$(basename "$page")
  warnings=$(groff -man -ww -z "$page" 2>&1)
  [[ -z $warnings ]] || fail "$name: groff warns: $warnings"
  whatis=$(sed -n '/^\.SH NAME$/{n;p;q}' "$page")
  [[ $whatis =~ $lower_case_name ]] || fail "$name: NAME line is \"$whatis\""
  [[ -f $page.gz ]] && cmp -s <(gzip -dc "$page.gz") "$page" || fail "$name: no $name.gz of the same text"
done
for section in SYNOPSIS DESCRIPTION PASSES OPTIONS FILES "EXIT STATUS" EXAMPLES "SEE ALSO"; do
  grep -q "^\.SH \"\?$section\"\?$" "$build/share/man/man1/plyhost.1" || fail "plyhost.1 has no section $section"
done
for page in plyforge-scene.5 plyhost-script.5; do
  [[ -f $build/share/man/man5/$page ]] || fail "$page is not built"
done
exit $((failures > 0))
