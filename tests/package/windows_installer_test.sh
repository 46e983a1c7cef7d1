#!/usr/bin/env bash
# The Windows installer and the portable zip under Wine, in a new private prefix and on an X
# server of their own: a silent install (the folder's files, nothing missing and nothing extra,
# the uninstall entry, the Start-menu entries), the installed programs' --version, the installed
# Orvel connected to orvel-sim on a COM port (its window captured and checked), a silent
# uninstall that leaves no file, folder, shortcut or registry key of Orvel, in English and in
# Chinese an install through the installer's pages (captured) with the Start-menu entries named
# in that language and an uninstall in the other, an install over an earlier version, and the
# zip unpacked into a folder with a Chinese name, connected too. Prints
# the installer's size and the install and uninstall times.
# Usage: windows_installer_test.sh PACKAGE_BUILD_DIR LINUX_BUILD_DIR OUTPUT_DIRECTORY
#   PACKAGE_BUILD_DIR: scripts/package.sh windows's build-package-windows (the installer, the
#   zip, and CPack's configuration, from which an earlier version's installer is made here);
#   LINUX_BUILD_DIR: a native build with orvel-sim. Captures go to OUTPUT_DIRECTORY.
# Exits 77 after "SKIP: reason" where Wine, Xvfb, xdotool or a locale is missing.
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
command -v xdotool >/dev/null || { echo "SKIP: no xdotool (scripts/install-deps.sh installs it)"; exit 77; }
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
# To standard error: a failure inside a command substitution (the silent runs' timings) is seen.
fail() { echo "FAIL: $*" >&2; exit 1; }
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
  local code=0
  "$wine" "$1" /S >"$work/install.out" 2>&1 || code=$?
  [ $code -eq 0 ] || fail "$1 /S failed with exit code $code: $(tr -d '\r' <"$work/install.out")"
  took=$(( $(now_ms) - start ))
  "$wineserver" -w
  echo "$took"
}

# The uninstaller run silently; prints the milliseconds until the program folder is gone (it
# hands over to a copy of itself outside the folder and returns at once), then waits for every
# process of the prefix to end.
uninstall_silently() {
  local start took; start=$(now_ms)
  local code=0
  "$wine" 'C:\Program Files\Orvel\Uninstall.exe' /S >"$work/uninstall.out" 2>&1 || code=$?
  [ $code -eq 0 ] ||
    fail "Uninstall.exe /S failed with exit code $code: $(tr -d '\r' <"$work/uninstall.out")"
  while [ -e "$folder" ] && [ $(( $(now_ms) - start )) -lt 60000 ]; do sleep 0.05; done
  took=$(( $(now_ms) - start ))
  "$wineserver" -w
  echo "$took"
}

# Each path of a folder with its kind: folder, program (a PE file), shortcut or text; in the
# names' byte order, as the tables below are.
listing() {
  (cd "$1" && find . -mindepth 1 | LC_ALL=C sort | while read -r path; do
    magic=$(head -c 2 "$path" 2>/dev/null | tr -d '\0')
    if [ -d "$path" ]; then kind=folder
    elif [ "$magic" = MZ ]; then kind=program
    elif [ "$magic" = L ] && [[ "$path" == *.lnk ]]; then kind=shortcut
    else kind=text; fi
    echo "${path#./} $kind"
  done)
}

expected_folder="LICENSE.txt text
Uninstall.exe program
bin folder
bin/Dastrel.dll program
bin/Orvel.exe program
bin/Telvarn.dll program
bin/Variant.dll program
bin/orvel-demo.exe program
bin/orvel-params.exe program
orvel-guide.en.txt text
orvel-guide.zh.txt text"

# The installer and its Start-menu entries speak the language of the user's Windows, which
# Wine takes from the locale: per language, the locale, the installer window's title, the
# Start-menu entries (without .lnk, Orvel's own first) and the guide their entry opens.
languages=(english chinese)
declare -A locale_of=([english]=en_US.UTF-8 [chinese]=zh_CN.UTF-8)
declare -A title_of=([english]="Orvel Setup" [chinese]="Orvel 安装")
declare -A entries_of=(
  [english]="Orvel|Orvel demo (no flight controller needed)|Orvel user guide|Uninstall Orvel"
  [chinese]="Orvel|Orvel 演示 (无需飞控)|Orvel 使用指南|卸载 Orvel")
declare -A guide_of=([english]=orvel-guide.en.txt [chinese]=orvel-guide.zh.txt)
for language in "${languages[@]}"; do
  locale -a | grep -qx "${locale_of[$language]/UTF-8/utf8}" ||
    { echo "SKIP: no ${locale_of[$language]} locale (scripts/install-deps.sh generates it)"; exit 77; }
done
menu_of() {  # language: the Start-menu folder's listing it must hold
  tr '|' '\n' <<<"${entries_of[$1]}" | sed 's/$/.lnk shortcut/' | LC_ALL=C sort
}
# What names no language runs in English, whatever the caller's locale.
export LANG=${locale_of[english]} LC_ALL=${locale_of[english]}
expected_menu=$(menu_of english)
in_language() {  # language command...: the command with that language as the user's
  LANG=${locale_of[$1]} LC_ALL=${locale_of[$1]} "${@:2}"
}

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

# ---- In each language: an install through its pages with the keyboard (Enter on the welcome,
# licence, folder and Start-menu pages, then on the last page, leaving its desktop shortcut
# unticked), the first and the last page captured; the Start-menu entries named in it and the
# guide's entry opening the guide in it; and an uninstall in the other language that still
# leaves nothing behind.
press_enter() {  # window: Enter on its page, then a moment for the next page
  xdotool windowfocus "$1" key Return
  sleep 1
}
for language in "${languages[@]}"; do
  in_language "$language" xvfb_launch "$wine" "$setup" >"$work/installer-$language.out" 2>&1
  window=$(xvfb_wait_window "${title_of[$language]}" 120) || {
    import -window root "$out/installer-$language-missing.png" 2>/dev/null || true
    cat "$work/installer-$language.out"
    xwininfo -root -tree | grep '"' || true
    fail "in $language: no installer window titled '${title_of[$language]}' (the screen: $out/installer-$language-missing.png)"
  }
  sleep 1  # its first page drawn
  xvfb_capture "$window" "$out/installer-$language-welcome.png"
  for _ in 1 2 3 4; do press_enter "$window"; done
  # The last page follows once the last file and entry are in place.
  for _ in $(seq 600); do [ -e "$menu/${entries_of[$language]##*|}.lnk" ] && break; sleep 0.1; done
  sleep 2
  xvfb_capture "$window" "$out/installer-$language-finish.png"
  press_enter "$window"
  wait "$xvfb_app_pid" 2>/dev/null || true; xvfb_app_pid=
  "$wineserver" -w
  ! compgen -G "$prefix/drive_c/users/*/Desktop/Orvel.lnk" >/dev/null ||
    fail "in $language: a desktop shortcut that was not asked for"
  ok "in $language: installed through its pages, titled '${title_of[$language]}', captures in $out/installer-$language-*.png"

  [ "$(listing "$menu")" = "$(menu_of "$language")" ] ||
    fail "in $language: the Start-menu folder holds: $(listing "$menu" | tr '\n' ';')"
  IFS='|' read -r _ _ guide_entry _ <<<"${entries_of[$language]}"
  # A shortcut holds its target's path in the ANSI code page and in UTF-16.
  { strings "$menu/$guide_entry.lnk"; strings -el "$menu/$guide_entry.lnk"; } |
    grep -F "\\Orvel\\${guide_of[$language]}" >/dev/null ||
    fail "in $language: '$guide_entry' does not open ${guide_of[$language]}"
  ok "in $language: the Start-menu entries are named in it, and its guide is ${guide_of[$language]}"
  other=${languages[0]}; [ "$other" != "$language" ] || other=${languages[1]}
  in_language "$other" uninstall_silently >/dev/null
  check_gone
  ok "installed in $language, uninstalled in $other: nothing left"
done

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
