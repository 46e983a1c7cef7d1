#!/usr/bin/env bash
# Makes a private Wine prefix for one test run, never the user's: a new 64-bit prefix in DIR,
# without the Mono and Gecko installers, with the Chinese fonts linked in so that Chinese text
# can be drawn, and windows left unmanaged by the X server's window manager. Prints nothing on success; the caller exports WINEPREFIX=DIR.
# Usage: tests/windows/wine-prefix.sh DIR
set -euo pipefail
dir=${1:?usage: wine-prefix.sh DIR}
case "$dir" in /*) ;; *) dir=$PWD/$dir ;; esac
rm -rf "$dir"
mkdir -p "$dir"
# Without Wine's menu builder, which would copy a program's Start-menu entries into the host's.
export WINEPREFIX=$dir WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wineboot=$(command -v wineboot || echo /usr/lib/wine/wineboot)
"$wineboot" -i >"$dir.log" 2>&1 || { cat "$dir.log" >&2; exit 1; }
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
"$wineserver" -w
[ -d "$dir/dosdevices" ] || { echo "wineboot made no prefix in $dir" >&2; exit 1; }
# Windows unmanaged by an X window manager: there is none on the tests' X server, and Wine
# would wait two seconds for one at every window it hides.
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >>"$dir.log" 2>&1
"$wineserver" -w
for font in /usr/share/fonts/truetype/wqy/wqy-microhei.ttc \
            /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc; do
  [ -f "$font" ] && ln -sf "$font" "$dir/drive_c/windows/Fonts/"
done
exit 0
