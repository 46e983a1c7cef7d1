#!/usr/bin/env bash
# The Windows installer and the portable zip under Wine, in a new private prefix and on an X
# server of their own: a silent install (the folder's files, nothing missing and nothing extra,
# the uninstall entry, the Start-menu entries), the installed programs' --version, the installed
# Orvel connected to orvel-sim on a COM port (its window captured and checked), a silent
# uninstall that leaves no file, folder, shortcut or registry key of Orvel, an install over an
# earlier version, and the zip unpacked into a folder with a Chinese name, connected too. Prints
# the installer's size and the install and uninstall times.
# Usage: windows_installer_test.sh PACKAGE_BUILD_DIR LINUX_BUILD_DIR OUTPUT_DIRECTORY
#   PACKAGE_BUILD_DIR: scripts/package.sh windows's build-package-windows (the installer, the
#   zip, and CPack's configuration, from which an earlier version's installer is made here);
#   LINUX_BUILD_DIR: a native build with orvel-sim. Captures go to OUTPUT_DIRECTORY.
# Exits 77 after "SKIP: reason" where Wine or Xvfb is missing.
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 PACKAGE_BUILD_DIR LINUX_BUILD_DIR OUTPUT_DIRECTORY" >&2; exit 2; }
pkg=$(cd "$1" && pwd) linux=$(cd "$2" && pwd)
mkdir -p "$3"
out=$(cd "$3" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/scripts/environment.sh"  # the Start-menu links' Chinese names
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
[ -x "$wine" ] || { echo "SKIP: no wine64 (scripts/install-deps.sh installs it)"; exit 77; }
command -v Xvfb >/dev/null || { echo "SKIP: no Xvfb (scripts/install-deps.sh installs it)"; exit 77; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$pkg/CMakeCache.txt")
setup=$pkg/orvel-$version-win64-setup.exe
zip=$pkg/orvel-$version-win64.zip
[ -f "$setup" ] && [ -f "$zip" ] || { echo "FAIL: no $setup or $zip"; exit 1; }

work=$(mktemp -d /tmp/orvel-installer-test.XXXXXX)
prefix=$work/prefix
"$root/tests/windows/wine-prefix.sh" "$prefix"
# Wine's menu builder stays out: an installer's Start-menu entries go nowhere on the host.
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d"
source "$root/scripts/xvfb-window.sh"
source "$root/tests/windows/connected-window.sh"
sim=
cleanup() {
  xvfb_stop
  [ -z "$sim" ] || kill "$sim" 2>/dev/null || true
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
ok() { echo "ok: $*"; }
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

folder="$prefix/drive_c/Program Files/Orvel"
menu="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Orvel"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvel'
vendor_key='HKLM\Software\Orvel developers'

# The installer run silently; prints the milliseconds it took (its process ends when it is
# done), then waits for every process of the prefix to end.
install_silently() {
  local start took; start=$(now_ms)
  "$wine" "$1" /S >/dev/null 2>&1 || fail "$1 /S failed"
  took=$(( $(now_ms) - start ))
  "$wineserver" -w
  echo "$took"
}

# The uninstaller run silently; prints the milliseconds until the program folder is gone (it
# hands over to a copy of itself outside the folder and returns at once), then waits for every
# process of the prefix to end.
uninstall_silently() {
  local start took; start=$(now_ms)
  "$wine" 'C:\Program Files\Orvel\Uninstall.exe' /S >/dev/null 2>&1 || fail "Uninstall.exe /S failed"
  while [ -e "$folder" ] && [ $(( $(now_ms) - start )) -lt 60000 ]; do sleep 0.05; done
  took=$(( $(now_ms) - start ))
  "$wineserver" -w
  echo "$took"
}

# Each path of a folder with its kind: folder, program (a PE file), shortcut or text.
listing() {
  (cd "$1" && find . -mindepth 1 | sort | while read -r path; do
    magic=$(head -c 2 "$path" 2>/dev/null | tr -d '\0')
    if [ -d "$path" ]; then kind=folder
    elif [ "$magic" = MZ ]; then kind=program
    elif [ "$magic" = L ] && [[ "$path" == *.lnk ]]; then kind=shortcut
    else kind=text; fi
    echo "${path#./} $kind"
  done)
}

expected_folder="LICENSE.txt text
README.md text
Uninstall.exe program
bin folder
bin/Dastrel.dll program
bin/Orvel.exe program
bin/Telvarn.dll program
bin/Variant.dll program
bin/orvel-demo.exe program
bin/orvel-params.exe program"
expected_menu="Orvel 演示 (无需飞控).lnk shortcut
Orvel.lnk shortcut
Uninstall.lnk shortcut"

value_of() {  # name: the uninstall entry's value
  "$wine" reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | awk -v n="$1" '$1 == n { $1 = ""; $2 = ""; sub(/^  */, ""); print }'
}

check_installed() {  # the version the entry must name
  [ "$(listing "$folder")" = "$expected_folder" ] ||
    fail "the program folder holds: $(listing "$folder" | tr '\n' ';') expected: $(echo "$expected_folder" | tr '\n' ';')"
  [ "$(listing "$menu")" = "$expected_menu" ] ||
    fail "the Start-menu folder holds: $(listing "$menu" | tr '\n' ';')"
  [ "$(value_of DisplayName)" = Orvel ] || fail "DisplayName is '$(value_of DisplayName)'"
  [ "$(value_of DisplayVersion)" = "$1" ] || fail "DisplayVersion is '$(value_of DisplayVersion)', not $1"
  [ "$(value_of Publisher)" = "Orvel developers" ] || fail "Publisher is '$(value_of Publisher)'"
  [ "$(value_of DisplayIcon)" = 'C:\Program Files\Orvel\bin\Orvel.exe' ] ||
    fail "DisplayIcon is '$(value_of DisplayIcon)'"
  [ "$(value_of UninstallString)" = '"C:\Program Files\Orvel\Uninstall.exe"' ] ||
    fail "UninstallString is '$(value_of UninstallString)'"
  local size; size=$(printf '%d' "$(value_of EstimatedSize)")
  [ "$size" -gt 4000 ] && [ "$size" -lt 20000 ] || fail "EstimatedSize is $size KB"
  local entries
  entries=$("$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
            tr -d '\r' | grep -c 'DisplayName.*REG_SZ.*Orvel$' || true)
  [ "$entries" = 1 ] || fail "$entries uninstall entries name Orvel"
}

check_gone() {
  [ ! -e "$folder" ] || fail "left behind in Program Files: $(listing "$folder" | tr '\n' ';')"
  [ ! -e "$menu" ] || fail "left behind in the Start menu: $(listing "$menu" | tr '\n' ';')"
  "$wine" reg query "$key" >/dev/null 2>&1 && fail "the uninstall entry is still there"
  "$wine" reg query "$vendor_key" >/dev/null 2>&1 && fail "$vendor_key is still there"
  # Nothing else of the installation anywhere on the drive.
  diff <(echo "$before") <(cd "$prefix/drive_c" && find . | grep -iv '/windows/temp\|/temp/' | sort) >"$work/diff" ||
    fail "the drive differs from before the install: $(tr '\n' ';' <"$work/diff")"
}

# Orvel (program, arguments) on the X server against orvel-sim on COM7: its window connected.
connects() {
  local what=$1 png=$2; shift 2
  xvfb_launch "$wine" "$@" >"$work/orvel.out" 2>&1
  wait_connected_window "$png" 60 >/dev/null || { cat "$work/orvel.out"; fail "$what: not connected"; }
  kill "$xvfb_app_pid"; wait "$xvfb_app_pid" 2>/dev/null || true; xvfb_app_pid=
  "$wineserver" -w
  ok "$what: connected to orvel-sim on COM7, capture in $png"
}

xvfb_start
"$wine" cmd /c exit >/dev/null 2>&1  # the prefix's services started before the first count
"$wineserver" -w
before=$(cd "$prefix/drive_c" && find . | grep -iv '/windows/temp\|/temp/' | sort)
echo "installer: $(stat -c %s "$setup") bytes ($setup)"

# ---- A fresh install, the programs, the uninstall.
ms=$(install_silently "$setup")
echo "silent install: $ms ms"
check_installed "$version"
ok "installed: the folder, the Start menu and the uninstall entry as expected"
for program in Orvel orvel-params; do
  printed=$("$wine" "C:\\Program Files\\Orvel\\bin\\$program.exe" --version 2>/dev/null | tr -d '\r')
  [ "$printed" = "$program $version" ] || fail "$program.exe --version printed '$printed'"
done
ok "Orvel.exe and orvel-params.exe --version: $version"
"$linux/bin/orvel-sim" --link "$prefix/dosdevices/com7" --calibrated >/dev/null 2>&1 &
sim=$!
for _ in $(seq 50); do [ -e "$prefix/dosdevices/com7" ] && break; sleep 0.1; done
connects "the installed Orvel" "$out/installed-orvel.png" 'C:\Program Files\Orvel\bin\Orvel.exe' --port COM7
ms=$(uninstall_silently)
echo "silent uninstall: $ms ms"
check_gone
ok "uninstalled: no file, folder, shortcut or registry key of Orvel left"

# ---- Over an earlier version: replaced in place, one entry.
(cd "$pkg" && cpack -G NSIS -B "$work/earlier" -D CPACK_PACKAGE_VERSION=0.0.1 \
   -D CPACK_PACKAGE_FILE_NAME=orvel-0.0.1-win64-setup >"$work/earlier.log" 2>&1) ||
  { cat "$work/earlier.log"; fail "no earlier version's installer"; }
install_silently "$work/earlier/orvel-0.0.1-win64-setup.exe" >/dev/null
[ "$(value_of DisplayVersion)" = 0.0.1 ] || fail "the earlier version did not install"
ms=$(install_silently "$setup")
echo "silent install over 0.0.1: $ms ms"
check_installed "$version"
ok "installed over 0.0.1: one entry, of $version, the same folder"
uninstall_silently >/dev/null
check_gone
ok "uninstalled again: nothing left"

# ---- The zip, unpacked into a folder with a Chinese name.
unpacked="$work/飞控 工具"
mkdir -p "$unpacked"
unzip -q "$zip" -d "$unpacked"
connects "the zip's Orvel in \"飞控 工具\"" "$out/zip-orvel.png" \
  "$unpacked/orvel-$version-win64/bin/Orvel.exe" --port COM7
