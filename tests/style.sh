#!/bin/sh
# style.sh CLANG_FORMAT SOURCE_DIR
# Every C++ file of the project as .clang-format lays it out; the files that
# differ are named, with what clang-format would change.
set -u
clang_format=$1
cd "$2" || exit 1
fautes=0
for f in $(find app bench computer core human platform records tests tools window \
             -name '*.cpp' -o -name '*.h' | sort); do
  if ! "$clang_format" --dry-run --Werror "$f" 2>/dev/null; then
    echo "FAUTE: $f is not laid out as .clang-format says (clang-format -i $f):" >&2
    "$clang_format" "$f" | diff "$f" - | head -n 20 >&2
    fautes=$((fautes + 1))
  fi
done
[ "$fautes" -eq 0 ] || { echo "$fautes file(s) to format" >&2; exit 1; }
echo "every file keeps the house style"
