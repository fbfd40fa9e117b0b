#!/usr/bin/env bash
# The Windows resources, checked here: the manifest is well-formed XML with the declarations the
# program needs, and the resource script compiles, with the version information it should carry.
# Usage: windows_test.sh MANIFEST CONFIGURED_RC
set -euo pipefail
source "$(dirname "$0")/../e2e/checks.sh"
for tool in xmllint x86_64-w64-mingw32-windres; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/test.sh installs it)"; exit 1; }
done
manifest=$1 rc=$2
# Namespaces are matched by local name, so the checks do not depend on the prefixes chosen.
value() { xmllint --xpath "string($1)" "$manifest"; }
count() { xmllint --xpath "count($1)" "$manifest"; }
el() { echo "*[local-name()='$1']"; }

check "the manifest is well-formed XML" xmllint --noout "$manifest"
check "DPI awareness PerMonitorV2" [ "$(value "//$(el dpiAwareness)")" = PerMonitorV2 ]
check "DPI awareness true/pm for older systems" [ "$(value "//$(el dpiAware)")" = true/pm ]
controls="//$(el dependentAssembly)/$(el assemblyIdentity)[@name='Microsoft.Windows.Common-Controls']"
check "common controls version 6.0.0.0" [ "$(value "$controls/@version")" = 6.0.0.0 ]
level="//$(el requestedExecutionLevel)"
check "runs as invoker" [ "$(value "$level/@level")" = asInvoker ]
check "without UI access" [ "$(value "$level/@uiAccess")" = false ]
for os in e2011457-1546-43c5-a5fe-008deee3d3f0 35138b9a-5d96-4fbd-8e2d-a2440225f93a \
    4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38 1f676c76-80e1-4239-95bb-83d0f6d0da78 \
    8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a; do
    check "supported OS {$os}" [ "$(count "//$(el supportedOS)[@Id='{$os}']")" = 1 ]
done

# Compiled with the manifest embedded, as a MinGW build does, then read back as a script.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
check "the resource script compiles" x86_64-w64-mingw32-windres --preprocessor=cpp -DTARVIK_EMBED_MANIFEST -O coff -i "$rc" -o "$work/Tarvik.res"
x86_64-w64-mingw32-windres -J coff -i "$work/Tarvik.res" -O rc -o "$work/back.rc" 2>/dev/null || true
for entry in 'FILEVERSION 1, 0, 0, 0' 'PRODUCTVERSION 1, 0, 0, 0' 'BLOCK "040904e4"' \
    'VALUE "CompanyName", "Brakmoor"' 'VALUE "FileDescription", "Tarvik"' \
    'VALUE "ProductName", "Tarvik"' 'VALUE "Comments", "Tarvik"' \
    'VALUE "FileVersion", "1.0.0.0"' 'VALUE "ProductVersion", "1.0.0.0"' \
    'VALUE "Translation", 0x409, 1252'; do
    check "version information: $entry" grep -qiF -- "$entry" "$work/back.rc"
done
check "the icon is in it" grep -q "^\"MAINICON\" 14 " "$work/back.rc"
check "the manifest is in it" grep -q "^1 24 " "$work/back.rc"
for cue in READY SEC END WARN URGENT; do
    check "the cue $cue is in it as a WAVE resource" grep -q "^\"$cue\" \"WAVE\"" "$work/back.rc"
done

report windows_test
