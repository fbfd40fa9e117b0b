#!/usr/bin/env bash
# Signs Windows programs with Authenticode (Debian's osslsigncode) when a certificate is given,
# and does nothing otherwise: run by the install step on Tarvik.exe and tarvik-sound.dll (so the
# zip and the installer carry them signed) and by the installer's build on the uninstaller and
# the installer.
# Environment: TARVIK_SIGN_PKCS12, the certificate and its key as a PKCS#12 file;
#   TARVIK_SIGN_PASSWORD, its password (handed to osslsigncode in a file, never on a command
#   line); TARVIK_SIGN_TIMESTAMP, an RFC 3161 time-stamp server's address, when there is one.
# Usage: sign-windows.sh FILE...
set -euo pipefail
[ -n "${TARVIK_SIGN_PKCS12:-}" ] || exit 0
command -v osslsigncode >/dev/null || { echo "sign-windows: osslsigncode is not installed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(umask 077 && printf '%s' "${TARVIK_SIGN_PASSWORD:-}" >"$work/password")
for file in "$@"; do
    rm -f "$work/signed"
    stamp=()
    [ -z "${TARVIK_SIGN_TIMESTAMP:-}" ] || stamp=(-ts "$TARVIK_SIGN_TIMESTAMP")
    osslsigncode sign -pkcs12 "$TARVIK_SIGN_PKCS12" -readpass "$work/password" -h sha256 \
        -n Tarvik -i https://brakmoor.example/tarvik "${stamp[@]}" \
        -in "$file" -out "$work/signed" >"$work/log" 2>&1 ||
        { cat "$work/log" >&2; echo "sign-windows: could not sign $file" >&2; exit 1; }
    # In place, keeping the file's permissions.
    cat "$work/signed" >"$file"
done
