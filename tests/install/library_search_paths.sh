#!/usr/bin/env bash
# library_search_paths.sh FOLDER...
# Every ELF file under the folders searches for libraries only in absolute folders or ones
# relative to itself ($ORIGIN): an empty RPATH/RUNPATH entry, or a relative one, is the
# current folder (or below it), where anyone may plant a library.
set -euo pipefail
checked=0 bad=0
while IFS= read -r -d '' file; do
  [[ $(head -c 4 "$file" | od -An -c | tr -d ' ') == 177ELF ]] || continue
  checked=$((checked + 1))
  while IFS= read -r paths; do
    IFS=: read -r -a entries <<<"$paths:"
    # A trailing or doubled ':' is an empty entry; `read -a` drops only the one added above.
    [[ $paths == *: || $paths == :* || $paths == *::* || -z $paths ]] && {
      echo "$file: empty library search entry in \"$paths\"" >&2; bad=1; continue; }
    for entry in "${entries[@]}"; do
      [[ $entry == /* || $entry == '$ORIGIN' || $entry == '$ORIGIN/'* ]] && continue
      echo "$file: relative library search entry \"$entry\" in \"$paths\"" >&2; bad=1
    done
  done < <(readelf -d "$file" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]$/\2/p')
done < <(find "$@" -type f -print0)
if ((checked == 0)); then
  echo "no ELF file under $*" >&2
  exit 1
fi
exit "$bad"
