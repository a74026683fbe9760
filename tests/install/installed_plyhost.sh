#!/usr/bin/env bash
# installed_plyhost.sh BUILD_DIR HAS_QT
# Installs the build's headless component into a temporary prefix, moves the tree (the
# installed files must not depend on where they were put) and checks it; then adds the
# Qt component, when the build has it, and checks that too.
set -euo pipefail
build=$1 has_qt=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/installed" --component headless >/dev/null
mv "$work/installed" "$work/moved"
"$here/check_installed_tree.sh" headless "$work/moved"
"$here/library_search_paths.sh" "$work/moved"
if [[ $has_qt == 1 ]]; then
  cmake --install "$build" --prefix "$work/moved" --component qt >/dev/null
  "$here/check_installed_tree.sh" qt "$work/moved"
fi
