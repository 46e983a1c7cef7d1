#!/usr/bin/env bash
# Makes a private Wine prefix for one test run, never the user's: a new 64-bit prefix in DIR,
# without the Mono and Gecko installers, with the Chinese fonts installed and linked to the
# dialog faces as a Chinese Windows links them, and windows left unmanaged by the X server's
# window manager (with --managed: as Wine manages them by default). Prints nothing on success;
# the caller exports WINEPREFIX=DIR.
# Usage: tests/windows/wine-prefix.sh [--managed] DIR
set -euo pipefail
managed=0
[ "${1:-}" = --managed ] && { managed=1; shift; }
dir=${1:?usage: wine-prefix.sh [--managed] DIR}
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

# The Chinese faces, each as "file,face" for the font links below.
links=()
for font in "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc,WenQuanYi Micro Hei" \
            "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc,Noto Sans CJK SC"; do
  file=${font%%,*}
  [ -f "$file" ] || continue
  ln -sf "$file" "$dir/drive_c/windows/Fonts/"
  links+=("$(basename "$file"),${font#*,}")
done
[ ${#links[@]} -gt 0 ] || { echo "no Chinese font to link (scripts/install-deps.sh installs them)" >&2; exit 1; }

# The registry in one start of Wine: a batch file of reg commands, each in turn (Wine would
# quote a command line given to cmd in a way cmd does not read).
batch=$dir/drive_c/orvel-prefix.bat
: >"$batch"
# The faces that message boxes, menus and dialogs are drawn in have no Chinese glyphs; Windows
# links a Chinese face to each (FontLink\SystemLink: the faces to take a missing glyph from, in
# order). Wine reads the links of the faces themselves and ignores those of the substitute names
# (MS Shell Dlg is Tahoma); they are set as Windows has them all the same.
joined=$(printf '%s\\0' "${links[@]}")
joined=${joined%\\0}
for face in Tahoma "Segoe UI" "Microsoft Sans Serif" "MS Shell Dlg" "MS Shell Dlg 2"; do
  echo "reg add \"HKLM\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink\" /v \"$face\" /t REG_MULTI_SZ /d \"$joined\" /f" >>"$batch"
done
# Windows unmanaged by an X window manager: there is none on the tests' X server, and Wine
# would wait two seconds for one at every window it hides.
[ $managed = 1 ] ||
  echo 'reg add "HKCU\Software\Wine\X11 Driver" /v Managed /d N /f' >>"$batch"
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
"$wine" cmd /c 'C:\orvel-prefix.bat' >>"$dir.log" 2>&1 || { cat "$dir.log" >&2; exit 1; }
"$wineserver" -w
rm -f "$batch"
grep -q "^\"MS Shell Dlg 2\"=" "$dir/system.reg" || { cat "$dir.log" >&2; echo "the font links are not in the registry" >&2; exit 1; }
exit 0
