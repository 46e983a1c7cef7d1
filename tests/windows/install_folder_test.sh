#!/usr/bin/env bash
# The installed Windows folder runs on a Windows with nothing installed: `cmake --install` into a
# new folder, every program and DLL there imports only DLLs of Windows itself or of the folder
# (no C++, gcc or threads runtime DLL), and orvel-params.exe and Orvel.exe start from there under
# Wine.
# Usage: install_folder_test.sh BUILD_DIR OBJDUMP WINE
set -euo pipefail
build=$1 objdump=$2 wine=$3
folder=$(mktemp -d /tmp/orvel-windows-install.XXXXXX)
trap 'rm -rf "$folder"' EXIT
cmake --install "$build" --prefix "$folder" >/dev/null
ours=$(cd "$folder/bin" && ls *.dll | tr 'A-Z\n' 'a-z ')
# api-ms-win-core-synch-l1-2-0.dll is the API set of WaitOnAddress, part of Windows since 8.
system="kernel32.dll msvcrt.dll advapi32.dll shell32.dll setupapi.dll user32.dll ole32.dll
        gdi32.dll comctl32.dll msimg32.dll windowscodecs.dll api-ms-win-core-synch-l1-2-0.dll"
system=$(echo $system)
status=0
for file in "$folder"/bin/*.exe "$folder"/bin/*.dll; do
  for dll in $("$objdump" -p "$file" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z'); do
    case " $ours $system " in
      *" $dll "*) ;;
      *) echo "$(basename "$file") needs $dll, which a new Windows does not have"; status=1 ;;
    esac
  done
done
for want in Orvel.exe orvel-demo.exe orvel-params.exe Dastrel.dll Telvarn.dll Variant.dll; do
  [ -f "$folder/bin/$want" ] || { echo "missing from the installed folder: $want"; status=1; }
done
version=$("$wine" "$folder/bin/orvel-params.exe" --version)
case "$version" in
  "orvel-params "*) echo "installed: $version" ;;
  *) echo "orvel-params.exe --version printed: $version"; status=1 ;;
esac
# The window program prints its version to the console it was started from.
version=$("$wine" "$folder/bin/Orvel.exe" --version)
case "$version" in
  "Orvel "*) echo "installed: $version" ;;
  *) echo "Orvel.exe --version printed: $version"; status=1 ;;
esac
exit $status
