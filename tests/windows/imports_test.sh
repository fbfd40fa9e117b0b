#!/usr/bin/env bash
# Every function that the given Windows binaries import from msvcrt.dll is named in the audit's
# table (docs/msvcrt.md, its first column), and the table names none that they do not import.
# With --not-loading, instead: none of the given DLLs is loaded with the binaries, followed
# through the import tables of the DLLs in FOLDER that they load (the remote's DLLs are its
# module's, which Tarvik loads only with the remote on).
# Usage: imports_test.sh AUDIT BINARY...
#        imports_test.sh --not-loading DLL[,DLL...] FOLDER BINARY...
set -euo pipefail
objdump=${OBJDUMP:-x86_64-w64-mingw32-objdump}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ "$1" = --not-loading ]; then
    names=$2 folder=$3
    forbidden=",${names,,},"
    shift 3
    status=0
    for binary in "$@"; do
        # Breadth first, each DLL once; a chain "A.exe > B.dll > C.dll" for what is reached.
        todo=("$binary") chains=("$(basename "$binary")")
        declare -A seen=()
        while [ ${#todo[@]} -gt 0 ]; do
            file=${todo[0]} chain=${chains[0]}
            todo=("${todo[@]:1}") chains=("${chains[@]:1}")
            while read -r dll; do
                key=${dll,,}
                [ -z "${seen[$key]:-}" ] || continue
                seen[$key]=1
                if [[ $forbidden == *",$key,"* ]]; then
                    echo "FAIL: $chain > $dll"
                    status=1
                fi
                found=$(find "$folder" -maxdepth 1 -iname "$dll" -print -quit)
                [ -z "$found" ] || { todo+=("$found"); chains+=("$chain > $dll"); }
            done < <("$objdump" -p "$file" | awk '/DLL Name:/ { print $3 }')
        done
        [ $status = 1 ] || echo "ok: $(basename "$binary") loads none of ${names//,/, } (of ${#seen[@]} DLLs)"
        unset seen
    done
    exit $status
fi
audit=$1
shift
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
