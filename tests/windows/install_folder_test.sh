#!/usr/bin/env bash
# The installed Windows folder runs on a Windows with nothing installed: `cmake --install` into a
# new folder, every program and DLL there imports only DLLs of Windows itself or of the folder
# (no C++, gcc or threads runtime DLL), and orvel-params.exe starts from there under Wine.
# Usage: install_folder_test.sh BUILD_DIR OBJDUMP WINE
set -euo pipefail
build=$1 objdump=$2 wine=$3
folder=$(mktemp -d /tmp/orvel-windows-install.XXXXXX)
trap 'rm -rf "$folder"' EXIT
cmake --install "$build" --prefix "$folder" >/dev/null
ours=$(cd "$folder/bin" && ls *.dll | tr 'A-Z\n' 'a-z ')
system="kernel32.dll msvcrt.dll advapi32.dll shell32.dll setupapi.dll user32.dll ole32.dll"
status=0
for file in "$folder"/bin/*.exe "$folder"/bin/*.dll; do
  for dll in $("$objdump" -p "$file" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z'); do
    case " $ours $system " in
      *" $dll "*) ;;
      *) echo "$(basename "$file") needs $dll, which a new Windows does not have"; status=1 ;;
    esac
  done
done
for want in orvel-params.exe Dastrel.dll Telvarn.dll Variant.dll; do
  [ -f "$folder/bin/$want" ] || { echo "missing from the installed folder: $want"; status=1; }
done
version=$("$wine" "$folder/bin/orvel-params.exe" --version)
case "$version" in
  "orvel-params "*) echo "installed: $version" ;;
  *) echo "orvel-params.exe --version printed: $version"; status=1 ;;
esac
exit $status
