#!/usr/bin/env bash
# doc_paths_exist.sh SOURCE_DIR
# Every backticked path in README.md, docs/*.md and the folders' README.md files that names
# a place in the source tree (its first part is one of the tree's top-level folders, or a
# folder the tree no longer has) must exist there. A path may be a pattern: NAME, <...> and * stand for any part,
# and "a.h/.cpp" names both files. Paths of the build trees (build*/) and the outputs the
# examples write are not the tree's. Prints each missing path with its place; exit 1 if any.
set -uo pipefail
source_dir=$1
cd "$source_dir" || exit 2

# Folders that were moved away: a path into one of them is always stale.
retired="platform"
# What the documented examples write, not files of the tree.
written="examples/robot_Shadow.json"

tops=" $retired "
for entry in */; do
  [[ $entry == build* ]] || tops+="${entry%/} "
done

missing=0
exists() {  # exists PATTERN: whether anything in the tree matches it
  local pattern=$1
  pattern=${pattern//NAME/*}
  pattern=$(printf '%s' "$pattern" | sed -E 's/<[^>]*>/*/g')
  # shellcheck disable=SC2086  # the pattern is meant to be expanded
  compgen -G "$pattern" > /dev/null || [[ -e $pattern ]]
}

docs=(README.md docs/*.md)
while IFS= read -r readme; do docs+=("$readme"); done < <(
  find . -mindepth 2 -name README.md -not -path './build*' -not -path './.*' -not -path './docs/*' |
    sed 's|^\./||' | sort)

for doc in "${docs[@]}"; do
  while IFS=: read -r line token; do
    path=${token#\`}; path=${path%\`}
    path=${path%%#*}
    path=${path%[.,:;]}
    [[ $path == */* ]] || continue
    first=${path%%/*}
    [[ $tops == *" $first "* ]] || continue
    [[ " $written " == *" $path "* ]] && continue
    if [[ $path =~ ^(.*)\.([a-z]+)/\.([a-z]+)$ ]]; then  # a.h/.cpp
      for p in "${BASH_REMATCH[1]}.${BASH_REMATCH[2]}" "${BASH_REMATCH[1]}.${BASH_REMATCH[3]}"; do
        exists "$p" || { echo "$doc:$line: \`$p\` does not exist"; missing=$((missing + 1)); }
      done
      continue
    fi
    path=${path%...}
    exists "$path" || { echo "$doc:$line: \`$path\` does not exist"; missing=$((missing + 1)); }
  done < <(grep -noE '`[^` ]+`' "$doc")
done
if ((missing > 0)); then
  echo "$missing path(s) named in the docs do not exist"
  exit 1
fi
