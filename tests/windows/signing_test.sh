#!/usr/bin/env bash
# The Windows packages signed with Authenticode when a certificate is given: a throwaway
# certificate for code signing made here with openssl, handed to cpack through the environment
# (cmake/sign-windows.sh): in the zip Tarvik.exe, tarvik-sound.dll and the remote's module, when
# it is built, verify against it (osslsigncode verify), the installer does, and so does the
# uninstaller it lays down, installed with /S under Wine and uninstalled again. Without a
# certificate the packages carry no signature (windows_packages builds those).
# Usage: signing_test.sh BUILD_FOLDER
source "$(dirname "$0")/../e2e/xsession.sh"
source "$(dirname "$0")/winapp.sh"
build=$1
for tool in osslsigncode openssl; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/test.sh installs it)"; exit 1; }
done
"$wine_sh" winecfg /v win10 >/dev/null 2>&1

openssl req -x509 -newkey rsa:2048 -nodes -keyout "$WORK/key.pem" -out "$WORK/cert.pem" -days 2 \
    -subj "/CN=Tarvik's test signer" -addext "extendedKeyUsage=codeSigning" >/dev/null 2>&1
openssl pkcs12 -export -out "$WORK/signer.p12" -inkey "$WORK/key.pem" -in "$WORK/cert.pem" \
    -passout pass:throwaway
name=Tarvik-1.0.0-win64
(cd "$WORK" && TARVIK_SIGN_PKCS12="$WORK/signer.p12" TARVIK_SIGN_PASSWORD=throwaway \
    cpack --config "$build/CPackConfig.cmake" -G "ZIP;NSIS" -B "$WORK/out") >"$WORK/cpack.log" 2>&1 ||
    { echo "FAIL: cpack"; cat "$WORK/cpack.log"; exit 1; }

verifies() { osslsigncode verify -CAfile "$WORK/cert.pem" -in "$1" >"$WORK/verify.log" 2>&1; }
mkdir "$WORK/zip"
(cd "$WORK/zip" && cmake -E tar xf "$WORK/out/$name.zip")
# And the remote's module, when it is built.
remote=$(cd "$WORK/zip/$name" && find . -maxdepth 1 -iname '*tarvik-remote.dll' -printf '%f\n')
for file in Tarvik.exe tarvik-sound.dll $remote; do
    check "in the zip, $file is signed by the certificate given" verifies "$WORK/zip/$name/$file"
done
check "the installer is signed" verifies "$WORK/out/$name.exe"
check "an unsigned file does not verify (the check can fail)" not verifies "$WORK/zip/$name/Qt6Core.dll"

programs="$TARVIK_WINEPREFIX/drive_c/Program Files/Tarvik"
uninstall() { [ ! -e "$programs/Uninstall.exe" ] || "$wine_sh" "$programs/Uninstall.exe" /S >/dev/null 2>&1 || true; }
at_exit uninstall
"$wine_sh" "$WORK/out/$name.exe" /S >>"$WORK/installer.log" 2>&1 || true
check "installed, its Tarvik.exe is signed" verifies "$programs/Tarvik.exe"
check "and so is the uninstaller" verifies "$programs/Uninstall.exe"
cp "$programs/Uninstall.exe" "$WORK/Uninstall.exe" 2>/dev/null || true
uninstall
check "which removes the installed copy" wait_for 100 test ! -e "$programs/Tarvik.exe"

"$wine_sh" stop
check "Wine reported no error" "$(dirname "$0")/winecheck.sh" "$WORK"/*.log
report signing_test
