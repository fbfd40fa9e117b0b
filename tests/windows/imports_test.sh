#!/usr/bin/env bash
# Every function that the given Windows binaries import from msvcrt.dll is named in the audit's
# table (docs/msvcrt.md, its first column), and the table names none that they do not import.
# Usage: imports_test.sh AUDIT BINARY...
set -euo pipefail
audit=$1
shift
objdump=${OBJDUMP:-x86_64-w64-mingw32-objdump}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for binary in "$@"; do
    "$objdump" -p "$binary" | awk -v from="$(basename "$binary")" '
        /DLL Name:/ { dll = tolower($3); next }
        dll == "msvcrt.dll" && NF == 3 && $1 ~ /^[0-9a-f]+$/ { print $3 "\t" from }'
done | LC_ALL=C sort -u >"$work/imports"
cut -f1 "$work/imports" | LC_ALL=C sort -u >"$work/imported"
# The table's rows: the first cell's names in backticks.
# shellcheck disable=SC2016 # Markdown's backticks, not the shell's
grep '^| `' "$audit" | cut -d'|' -f2 | grep -o '`[^`]*`' | tr -d '`' | LC_ALL=C sort -u >"$work/audited"
status=0
unaudited=$(LC_ALL=C comm -23 "$work/imported" "$work/audited")
if [ -n "$unaudited" ]; then
    echo "FAIL: imported from msvcrt.dll but not in the audit ($audit):"
    for name in $unaudited; do
        echo "  $name: $(awk -F'\t' -v n="$name" '$1 == n { printf "%s ", $2 }' "$work/imports")"
    done
    status=1
fi
stale=$(LC_ALL=C comm -13 "$work/imported" "$work/audited")
if [ -n "$stale" ]; then
    echo "FAIL: in the audit but imported by none of them any more: $(echo "$stale" | tr '\n' ' ')"
    status=1
fi
echo "$(wc -l <"$work/imported") functions from msvcrt.dll, in $# binaries"
[ $status = 0 ] && echo "ok: each of them audited"
exit $status
