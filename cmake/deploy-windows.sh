#!/usr/bin/env bash
# Makes a folder that runs on Windows as it stands: the given programs and modules, the Qt
# platform and style plugins, and every DLL that any of them imports, followed through the
# import tables (objdump -p) of each DLL copied, found in Qt's bin/, in the bin/ of another
# prefix given (the remote's libraries: scripts/libs-windows.sh) or beside the MinGW-w64
# compiler's own runtime. What is found in none is the system's (KERNEL32.dll, USER32.dll...)
# and is not copied. No windeployqt: it copies what the toolkit might load, not what is loaded.
# The copies are stripped.
# Usage: deploy-windows.sh FOLDER QT_PREFIX COMPILER [--prefix PREFIX]... FILE...
set -euo pipefail
folder=$1 qt=$2 compiler=$3
shift 3
objdump=${OBJDUMP:-x86_64-w64-mingw32-objdump} strip=${STRIP:-x86_64-w64-mingw32-strip}
places=("$qt/bin")
while [ "${1:-}" = --prefix ]; do
    [ "$2" = "$qt" ] || places+=("$2/bin")
    shift 2
done
places+=("$(dirname "$("$compiler" -print-file-name=libstdc++-6.dll)")"
         "$(dirname "$("$compiler" -print-file-name=libwinpthread-1.dll)")")

rm -rf "$folder"
mkdir -p "$folder/platforms" "$folder/styles"
cp "$@" "$folder/"
cp "$qt/plugins/platforms/qwindows.dll" "$folder/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$folder/styles/"

# Windows matches DLL names without regard to case; the folders on this side do not.
find_dll() {
    local place
    for place in "${places[@]}"; do
        find "$place" -maxdepth 1 -iname "$1" -print -quit
    done | head -n1
}
todo=("$@" "$folder/platforms/qwindows.dll" "$folder/styles/qwindowsvistastyle.dll")
declare -A seen=()
while [ ${#todo[@]} -gt 0 ]; do
    file=${todo[0]}
    todo=("${todo[@]:1}")
    while read -r dll; do
        key=${dll,,}
        [ -z "${seen[$key]:-}" ] || continue
        seen[$key]=1
        found=$(find_dll "$dll")
        [ -n "$found" ] || continue # the system's own
        cp "$found" "$folder/"
        todo+=("$found")
    done < <("$objdump" -p "$file" | awk '/DLL Name:/ { print $3 }')
done
for file in "$folder"/*.exe "$folder"/*.dll "$folder"/*/*.dll; do
    "$strip" --strip-unneeded "$file"
done
