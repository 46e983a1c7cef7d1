#!/usr/bin/env bash
# `cmake --install` of the build tree into a scratch DESTDIR: it must hold exactly the files of
# the table below, each of its kind; the desktop entry and the AppStream data must be valid and
# name what is installed; and the installed programs must find the installed libraries, never
# the build tree's: by their RUNPATH, by ldd, and by what a running Orvel has mapped.
# Usage: install_tree_test.sh BUILD_DIR VERSION BINDIR LIBDIR DATADIR DOCDIR MANDIR UDEV_RULES_DIR
# (the directories as absolute paths under the install prefix, as the build tree has them).
set -euo pipefail
[ $# -eq 8 ] || { echo "usage: $0 BUILD_DIR VERSION BINDIR LIBDIR DATADIR DOCDIR MANDIR RULES_DIR" >&2; exit 2; }
build=$(cd "$1" && pwd -P) version=$2 bin=$3 lib=$4/orvel data=$5 doc=$6 man=$7/man1 rules=$8
unset LD_LIBRARY_PATH

work=$(mktemp -d)
orvel_pid=
cleanup() {
  [ -z "$orvel_pid" ] || { kill "$orvel_pid" 2>/dev/null || true; wait "$orvel_pid" 2>/dev/null || true; }
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
ok() { echo "ok: $*"; }
bad() { echo "FAIL: $*"; failures=$((failures + 1)); }

root=$work/root
DESTDIR=$root cmake --install "$build" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }

app=org.orvel.Orvel
# path → kind [detail]: program (ELF executable), library (ELF shared object with the soname
# detail), link (to detail), manual (a compressed manual page), file (anything else, not empty).
expected=(
  "$bin/Orvel                                           program"
  "$bin/orvel-demo                                      program"
  "$bin/orvel-params                                    program"
  "$bin/orvel-sim                                       program"
  "$lib/libDastrel.so.$version                          library libDastrel.so.0"
  "$lib/libDastrel.so.0                                 link    libDastrel.so.$version"
  "$lib/libTelvarn.so.$version                          library libTelvarn.so.0"
  "$lib/libTelvarn.so.0                                 link    libTelvarn.so.$version"
  "$lib/libVariant.so.$version                          library libVariant.so.0"
  "$lib/libVariant.so.0                                 link    libVariant.so.$version"
  "$rules/70-orvel-flight-controller.rules              file"
  "$data/applications/$app.desktop                      file"
  "$data/metainfo/$app.metainfo.xml                     file"
  "$data/icons/hicolor/scalable/apps/$app.svg           file"
  "$data/icons/hicolor/256x256/apps/$app.png            file"
  "$man/Orvel.1.gz                                     manual"
  "$man/orvel-demo.1.gz                                manual"
  "$man/orvel-params.1.gz                              manual"
  "$man/orvel-sim.1.gz                                 manual"
  "$doc/README.md                                       file"
  "$doc/LINUX_SETUP.md                                  file"
  "$doc/orvel-guide.en.md                               file"
  "$doc/orvel-guide.zh.md                               file"
  "$doc/copyright                                       file"
  "$doc/changelog.gz                                    file"
)

is_elf() { [ "$(head -c 4 "$1" | od -An -tx1 | tr -d ' ')" = 7f454c46 ]; }
elf_type() { readelf -h "$1" | sed -n 's/^ *Type: *\([A-Z]*\).*/\1/p'; }

declare -A listed
for row in "${expected[@]}"; do
  read -r path kind detail <<<"$row"
  listed[$path]=1
  f=$root$path
  case $kind in
    program)
      # Executables are position independent, so readelf calls them DYN too.
      [ -f "$f" ] && [ -x "$f" ] && is_elf "$f" &&
        [ -n "$(readelf -l "$f" | grep 'Requesting program interpreter')" ] ||
        { bad "$path → missing or not a program"; continue; } ;;
    library)
      [ -f "$f" ] && is_elf "$f" && [ "$(elf_type "$f")" = DYN ] &&
        readelf -d "$f" | grep -qF "Library soname: [$detail]" ||
        { bad "$path → missing, or not a shared library with the soname $detail"; continue; } ;;
    link)
      target=$(readlink "$f" 2>/dev/null || true)
      [ -L "$f" ] && [ "$target" = "$detail" ] ||
        { bad "$path → missing or not a link to $detail (points to '$target')"; continue; } ;;
    manual)
      [ -f "$f" ] && zcat "$f" | grep -q '^\.TH ' || { bad "$path → missing or not a manual page"; continue; } ;;
    file)
      [ -f "$f" ] && [ ! -L "$f" ] && [ -s "$f" ] || { bad "$path → missing or empty"; continue; } ;;
  esac
  ok "$path → present ($kind)"
done

# Nothing beyond the table: no development link, header, static library or test program.
while IFS= read -r -d '' f; do
  path=${f#"$root"}
  [ -n "${listed[$path]:-}" ] || bad "$path is installed but not in the table"
done < <(find "$root" ! -type d -print0)

# The icon is the 256 x 256 picture its folder says.
png=$root$data/icons/hicolor/256x256/apps/$app.png
size=$(identify -format '%w x %h' "$png" 2>/dev/null || true)
[ "$size" = "256 x 256" ] && ok "the PNG icon is 256 x 256" || bad "the PNG icon is '$size', not 256 x 256"

# The desktop entry and the AppStream data: valid, and naming the installed program and icon.
desktop=$root$data/applications/$app.desktop
metainfo=$root$data/metainfo/$app.metainfo.xml
desktop-file-validate "$desktop" >"$work/validate.txt" 2>&1 && ok "desktop-file-validate accepts $app.desktop" ||
  { cat "$work/validate.txt"; bad "desktop-file-validate rejects $app.desktop"; }
appstreamcli validate --no-net "$metainfo" >"$work/validate.txt" 2>&1 &&
  ok "appstreamcli validate accepts $app.metainfo.xml" ||
  { cat "$work/validate.txt"; bad "appstreamcli validate rejects $app.metainfo.xml"; }
key() { sed -n "s/^$1=//p" "$desktop"; }
[ -x "$root$bin/$(key Exec)" ] && ok "Exec=$(key Exec) is an installed program" ||
  bad "Exec=$(key Exec) is no installed program"
[ -f "$root$data/icons/hicolor/scalable/apps/$(key Icon).svg" ] && ok "Icon=$(key Icon) is installed" ||
  bad "Icon=$(key Icon) is not installed"
grep -q "<launchable type=\"desktop-id\">$app.desktop</launchable>" "$metainfo" &&
  ok "the AppStream data launches $app.desktop" || bad "the AppStream data does not launch $app.desktop"
grep -q "<release version=\"$version\"" "$metainfo" && ok "the AppStream data has release $version" ||
  bad "the AppStream data has no release $version"
# Menus and software centres show the name, summary and description in Chinese or English.
missing=
for entry in Name 'Name[zh_CN]' GenericName 'GenericName[zh_CN]' Comment 'Comment[zh_CN]'; do
  awk -F= -v k="$entry" '$1 == k && $2 != "" { found = 1 } END { exit !found }' "$desktop" ||
    missing+=" desktop:$entry"
done
for element in '<name>' '<name xml:lang="zh-CN">' '<summary>' '<summary xml:lang="zh-CN">' \
               '<p>' '<p xml:lang="zh-CN">'; do
  grep -qF -- "$element" "$metainfo" || missing+=" metainfo:$element"
done
[ -z "$missing" ] && ok "the desktop entry and the AppStream data have their texts in Chinese and English" ||
  bad "without a text in one of the languages:$missing"

# udev applies rules files in the order of their names; the seat's access is granted in the
# seat rule, for the devices tagged by then.
seat=$(ls /usr/lib/udev/rules.d/73-seat-late.rules /lib/udev/rules.d/73-seat-late.rules 2>/dev/null | head -n 1 || true)
if [ -n "$seat" ]; then
  first=$(printf '%s\n' "$(basename "$seat")" 70-orvel-flight-controller.rules | LC_ALL=C sort | head -n 1)
  [ "$first" = 70-orvel-flight-controller.rules ] && ok "the rule sorts before $seat" ||
    bad "the rule sorts after $seat, which grants the seat's access"
else
  echo "skip: this system has no 73-seat-late.rules to order the rule against"
fi

# Only the install tree's libraries: RUNPATH relative to the file, ldd, and a running Orvel.
for row in "${expected[@]}"; do
  read -r path kind _ <<<"$row"
  [ "$kind" = program ] || [ "$kind" = library ] || continue
  f=$root$path
  [ -f "$f" ] || continue
  runpath=$(readelf -d "$f" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]/\2/p')
  case $runpath in
    *"$build"*) bad "$path searches the build tree ($runpath)" ;;
    '$ORIGIN'*) ok "$path searches $runpath" ;;
    *) bad "$path has no search path relative to itself ('$runpath')" ;;
  esac
  ldd "$f" >"$work/ldd.txt" 2>&1 || true
  if grep -q 'not found' "$work/ldd.txt"; then
    bad "$path: ldd finds no $(grep 'not found' "$work/ldd.txt" | awk '{print $1}' | xargs)"
  fi
  while read -r name _ resolved _; do
    case $name in libDastrel*|libTelvarn*|libVariant*) ;; *) continue ;; esac
    resolved=$(realpath -m "$resolved")
    case $resolved in
      "$root$lib"/*) ;;
      *) bad "$path loads $name from $resolved, not from the install tree" ;;
    esac
  done <"$work/ldd.txt"
done

"$root$bin/orvel-sim" --help >"$work/help.txt" 2>&1 && grep -q '^usage: orvel-sim' "$work/help.txt" &&
  ok "the installed orvel-sim answers --help" || { cat "$work/help.txt"; bad "the installed orvel-sim --help"; }
"$root$bin/orvel-params" --version >"$work/help.txt" 2>&1 && grep -qF "$version" "$work/help.txt" &&
  ok "the installed orvel-params answers --version" ||
  { cat "$work/help.txt"; bad "the installed orvel-params --version"; }

# The installed Orvel as it runs: every Orvel library it has mapped comes from the install tree,
# and nothing at all from the build tree.
QT_QPA_PLATFORM=offscreen "$root$bin/Orvel" >"$work/orvel.out" 2>&1 &
orvel_pid=$!
maps=
for _ in $(seq 100); do
  kill -0 "$orvel_pid" 2>/dev/null || break
  maps=$(awk '$6 ~ /^\// { print $6 }' "/proc/$orvel_pid/maps" 2>/dev/null | sort -u)
  grep -q libQt6Widgets <<<"$maps" && break
  sleep 0.1
done
if ! grep -q libQt6Widgets <<<"$maps"; then
  cat "$work/orvel.out"
  bad "the installed Orvel did not start"
else
  for name in libDastrel libTelvarn libVariant; do
    from=$(grep "/$name\.so" <<<"$maps" || true)
    [ "$from" = "$root$lib/$name.so.$version" ] && ok "the running Orvel maps $name from the install tree" ||
      bad "the running Orvel maps $name from '${from:-nowhere}'"
  done
  from_build=$(grep "^$build/" <<<"$maps" || true)
  [ -z "$from_build" ] && ok "the running Orvel maps nothing from the build tree" ||
    bad "the running Orvel maps from the build tree: $from_build"
fi

[ $failures -eq 0 ] || { echo "$failures checks failed"; exit 1; }
echo "all install tree checks passed"
