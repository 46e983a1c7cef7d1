#!/usr/bin/env bash
# The Debian package on a clean Debian 12: builds a minimal Debian 12 root with debootstrap in
# WORK_DIRECTORY, installs the package there with `apt install ./…deb` as a user would, and
# checks, chrooted in it, that
#  - the programs run and ldd finds every library inside the package or the system;
#  - the udev rule, the desktop entry, its icons and the AppStream data are where udev and the
#    desktops look, and the rule sorts before the seat rule that grants the seat's access;
#  - `udevadm test` on a controller's port (a simulated sysfs device of vendor 0483, product
#    5740) tags it for the seat and runs the seat's uaccess, which a rule sorting after the seat
#    rule does not;
#  - the installed orvel-demo under Xvfb draws its connected window (the screenshot test, run
#    inside the root);
#  - apt remove and apt purge leave nothing of the package behind.
# Usage: clean_debian_test.sh PACKAGE.deb WORK_DIRECTORY SCREENSHOT_CHECK
# SCREENSHOT_CHECK is the build tree's orvel_screenshot_check; it and its libraries are copied
# into the root for the screenshot and removed before the uninstall checks.
# Exits 0 when every check passes, 1 when one fails, and 77 after a line "SKIP: reason" where no
# Debian root can be built here (not root, no debootstrap, mounts refused, no Debian archive).
# The downloaded packages of debootstrap stay in WORK_DIRECTORY/cache for the next run; the root
# is removed at the end. ORVEL_DEBIAN_MIRROR and ORVEL_DEBIAN_SECURITY_MIRROR name other mirrors.
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 PACKAGE.deb WORK_DIRECTORY SCREENSHOT_CHECK" >&2; exit 2; }
deb=$(realpath "$1") check=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
mirror=${ORVEL_DEBIAN_MIRROR:-http://deb.debian.org/debian}
security=${ORVEL_DEBIAN_SECURITY_MIRROR:-http://deb.debian.org/debian-security}
started=$SECONDS

skip() { echo "SKIP: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "building a Debian root needs root (debootstrap, chroot, mounts)"
command -v debootstrap >/dev/null || skip "debootstrap is not installed (scripts/install-deps.sh installs it)"
[ -f "$deb" ] || { echo "FAIL: no package $1"; exit 1; }
[ -x "$check" ] || { echo "FAIL: no screenshot check $3"; exit 1; }

mkdir -p "$2"
work=$(cd "$2" && pwd -P)
root=$work/root
mkdir -p "$work/cache"

# Everything mounted below the root, deepest first.
mounts_below_root() { awk -v r="$root/" 'index($2 "/", r) == 1 { print $2 }' /proc/mounts | sort -r; }
unmount_root() {
  local m
  for m in $(mounts_below_root); do umount "$m" 2>/dev/null || umount -l "$m"; done
}
# The root is removed only once nothing is mounted in it: a bound /dev must never be emptied.
remove_root() {
  unmount_root
  if [ -n "$(mounts_below_root)" ]; then
    echo "FAIL: still mounted below $root, left in place:"; mounts_below_root
    return 1
  fi
  rm -rf --one-file-system "$root"
}
trap 'remove_root || exit 1' EXIT

failures=0
ok() { echo "ok: $*"; }
bad() { echo "FAIL: $*"; failures=$((failures + 1)); }
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
              DEBIAN_FRONTEND=noninteractive "$@"; }
apt_in_root() { in_root apt-get -q -y -o APT::Install-Recommends=false "$@" >>"$work/apt.log" 2>&1 ||
                  { tail -n 30 "$work/apt.log"; return 1; }; }

# ---- A fresh Debian 12 ----
remove_root
: >"$work/apt.log"
echo "--- debootstrap --variant=minbase bookworm ($mirror)"
if ! debootstrap --variant=minbase --cache-dir="$work/cache" bookworm "$root" "$mirror" \
       >"$work/debootstrap.log" 2>&1; then
  tail -n 5 "$work/debootstrap.log"
  skip "debootstrap could not build a Debian 12 root here (its log: $work/debootstrap.log)"
fi
ok "a minimal Debian 12 root after $((SECONDS - started)) s"
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security bookworm-security main
EOF
# No service starts from a package's scripts in the root.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"

# /proc, and a /dev of its own: the few devices programs open, and a private pseudo-terminal
# instance for the demo's simulated controller. No sysfs: the udev check brings its own.
mount -t proc proc "$root/proc" &&
  mount -t tmpfs -o mode=755,nosuid tmpfs "$root/dev" &&
  mkdir "$root/dev/pts" "$root/dev/shm" &&
  mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$root/dev/pts" ||
  skip "the mounts a chroot needs (proc, tmpfs, devpts) are refused here"
for node in null zero full random urandom tty; do
  touch "$root/dev/$node"
  mount --bind "/dev/$node" "$root/dev/$node"
done
ln -s pts/ptmx "$root/dev/ptmx"
ln -s /proc/self/fd "$root/dev/fd"

# ---- apt install ./orvel_….deb, with what the package depends on and nothing it recommends ----
cp "$deb" "$root/tmp/"
name=$(basename "$deb")
version=$(dpkg-deb -f "$deb" Version)
t=$SECONDS
in_root apt-get -q update >>"$work/apt.log" 2>&1 || { tail -n 20 "$work/apt.log"; skip "the Debian archive is unreachable from here"; }
if in_root sh -c "cd /tmp && apt install -q -y --no-install-recommends ./$name" >>"$work/apt.log" 2>&1; then
  ok "apt install ./$name in $((SECONDS - t)) s ($(grep -o '[0-9]* newly installed' "$work/apt.log" | tail -n 1))"
else
  tail -n 30 "$work/apt.log"
  echo "FAIL: apt install ./$name"
  exit 1
fi
status=$(in_root dpkg-query -W -f '${Status} ${Version}' orvel 2>/dev/null || true)
[ "$status" = "install ok installed $version" ] && ok "dpkg: orvel $version installed" || bad "dpkg says '$status'"
mapfile -t owned < <(in_root dpkg-query -L orvel)

# ---- The installed programs ----
in_root orvel-sim --help >"$work/out.txt" 2>&1 && grep -q '^usage: orvel-sim' "$work/out.txt" &&
  ok "orvel-sim --help prints its usage" || { cat "$work/out.txt"; bad "orvel-sim --help"; }
for program in Orvel orvel-params; do
  code=0
  in_root timeout 10 env QT_QPA_PLATFORM=offscreen $program --version >"$work/out.txt" 2>&1 || code=$?
  if [ $code -eq 0 ] && grep -qF "$version" "$work/out.txt"; then
    ok "$program --version: $(head -n 1 "$work/out.txt")"
  else
    bad "$program --version exited with $code: $(tail -n 3 "$work/out.txt")"
  fi
done

# Every library of every program and library: found, and a file of an installed package (the
# package itself or the system). Debian 12's /lib is /usr/lib, and dpkg knows a file by the name
# its package gave it, so both spellings count.
declare -A packaged
while IFS= read -r path; do packaged[$path]=1; done < <(cat "$root"/var/lib/dpkg/info/*.list)
is_packaged() {
  local p
  for p in "$1" "${1#/usr}" "/usr$1"; do [ -n "${packaged[$p]:-}" ] && return 0; done
  return 1
}
for path in "${owned[@]}"; do
  [ -f "$root$path" ] && [ ! -L "$root$path" ] || continue
  [ "$(head -c 4 "$root$path" | od -An -tx1 | tr -d ' ')" = 7f454c46 ] || continue
  in_root ldd "$path" >"$work/ldd.txt" 2>&1 || { bad "ldd $path: $(cat "$work/ldd.txt")"; continue; }
  missing=$(awk '/not found/ { print $1 }' "$work/ldd.txt" | xargs)
  [ -z "$missing" ] || { bad "$path: ldd finds no $missing"; continue; }
  strays=
  for lib in $(awk '$2 == "=>" && $3 ~ /^\// { print $3 }' "$work/ldd.txt"); do
    real=$(in_root realpath "$lib")
    is_packaged "$lib" || is_packaged "$real" || strays+=" $real"
  done
  [ -z "$strays" ] && ok "ldd $path: $(grep -c '=>' "$work/ldd.txt") libraries, each from an installed package" ||
    bad "$path loads libraries no package holds:$strays"
done

# Where udev and the desktops look (/lib is /usr/lib on Debian 12).
app=org.orvel.Orvel
for path in /usr/lib/udev/rules.d/70-orvel-flight-controller.rules /usr/share/applications/$app.desktop \
            /usr/share/icons/hicolor/scalable/apps/$app.svg /usr/share/icons/hicolor/256x256/apps/$app.png \
            /usr/share/metainfo/$app.metainfo.xml; do
  [ -s "$root$path" ] && ok "$path installed" || bad "$path missing"
done
grep -qx 'Exec=Orvel' "$root/usr/share/applications/$app.desktop" &&
  [ -x "$root/usr/bin/Orvel" ] && ok "the desktop entry starts /usr/bin/Orvel" ||
  bad "the desktop entry does not start the installed Orvel"

# ---- The demo's window under Xvfb, drawn by the installed program ----
apt_in_root install fontconfig  # fc-match, for the screenshot test's font check
mkdir -p "$root/tmp/orvel-check"
cp "$check" "$root/tmp/orvel-check/"
for lib in libDastrel libTelvarn libVariant; do
  cp -L "$(dirname "$check")/../lib/$lib.so.0" "$root/tmp/orvel-check/"
done
# The check program brings its own copies of the libraries: the demo alone uses the package's.
cat >"$root/tmp/orvel-check/check" <<'EOF'
#!/bin/sh
LD_LIBRARY_PATH=/tmp/orvel-check exec /tmp/orvel-check/orvel_screenshot_check "$@"
EOF
chmod 755 "$root/tmp/orvel-check/check"
if bash "$here/../gui/demo_screenshot_test.sh" --root "$root" /usr/bin/orvel-demo \
     /tmp/orvel-check/check /tmp/screenshots >"$work/screenshot.txt" 2>&1 &&
   grep -q "shows the connected state" "$work/screenshot.txt"; then
  ok "the installed orvel-demo draws its connected window under Xvfb"
else
  bad "the installed orvel-demo under Xvfb:"
fi
sed 's/^/    /' "$work/screenshot.txt"
cp "$root/tmp/screenshots/demo-main-window.png" "$work/" 2>/dev/null &&
  echo "    capture kept in $work/demo-main-window.png"
rm -rf "$root/tmp/orvel-check" "$root/tmp/screenshots"

# ---- udev: the rule's place among the system's rules, and udevadm test on a controller ----
apt_in_root install udev systemd  # the system's udev and its seat rules
seat=$(ls "$root"/usr/lib/udev/rules.d/73-seat-late.rules 2>/dev/null || true)
if [ -z "$seat" ]; then
  bad "the system has no 73-seat-late.rules"
else
  first=$(printf '%s\n' 73-seat-late.rules 70-orvel-flight-controller.rules | LC_ALL=C sort | head -n 1)
  [ "$first" = 70-orvel-flight-controller.rules ] && ok "the rule sorts before the seat rule 73-seat-late.rules" ||
    bad "the rule sorts after 73-seat-late.rules, which grants the seat's access"
fi
# With udevadm now present (and no udev daemon), the package's scripts must still succeed.
if in_root sh -c "cd /tmp && apt-get install -q -y --reinstall ./$name" >>"$work/apt.log" 2>&1; then
  ok "reinstalling with udevadm present and no udev daemon succeeds"
else
  tail -n 20 "$work/apt.log"; bad "reinstalling with udevadm present"
fi

# A controller's port as sysfs shows it: USB device 0483:5740, its CDC-ACM interface, and the
# tty ttyACM0 (major 166). The root has no sysfs mounted, so this tree is all udev sees.
usb=devices/pci0000:00/0000:00:14.0/usb1/1-1
tty=$usb/1-1:1.0/tty/ttyACM0
make_controller_device() {
  local s=$root/sys
  mkdir -p "$s/bus/usb" "$s/bus/pci" "$s/class/tty" "$s/$tty"
  ln -s ../../../bus/pci "$s/devices/pci0000:00/0000:00:14.0/subsystem"
  printf 'PCI_ID=8086:A36D\n' >"$s/devices/pci0000:00/0000:00:14.0/uevent"
  printf 'DEVTYPE=usb_device\nPRODUCT=483/5740/200\nTYPE=2/0/0\nBUSNUM=001\nDEVNUM=002\n' >"$s/$usb/uevent"
  ln -s ../../../../../bus/usb "$s/$usb/subsystem"
  echo 0483 >"$s/$usb/idVendor"
  echo 5740 >"$s/$usb/idProduct"
  echo STMicroelectronics >"$s/$usb/manufacturer"
  echo "STM32 Virtual ComPort" >"$s/$usb/product"
  printf 'DEVTYPE=usb_interface\nPRODUCT=483/5740/200\nINTERFACE=2/2/1\n' >"$s/$usb/1-1:1.0/uevent"
  ln -s ../../../../../../bus/usb "$s/$usb/1-1:1.0/subsystem"
  echo 00 >"$s/$usb/1-1:1.0/bInterfaceNumber"
  printf 'MAJOR=166\nMINOR=0\nDEVNAME=ttyACM0\n' >"$s/$tty/uevent"
  echo 166:0 >"$s/$tty/dev"
  ln -s ../../../../../../../../class/tty "$s/$tty/subsystem"
  ln -s "../../$tty" "$s/class/tty/ttyACM0"
}
make_controller_device
# udevadm test refuses a device outside a real sysfs unless told that this is a test.
udev_test() {
  rm -rf "$root/run/udev"  # what a previous test run recorded of the device, its tags among it
  in_root env SYSTEMD_DEVICE_VERIFY_SYSFS=0 udevadm test --action=add "/sys/$tty" >"$work/udev.txt" 2>&1
}
if ! udev_test || ! grep -q '^SUBSYSTEM=tty$' "$work/udev.txt"; then
  tail -n 5 "$work/udev.txt"
  echo "skip: udevadm test cannot read the simulated controller here"
else
  # rule file → whether the seat's access is granted. The second row is the same rule masked
  # from its place and sorting after the seat rule: tagged, but too late.
  late=$root/etc/udev/rules.d/99-orvel-flight-controller.rules
  for row in "70-orvel-flight-controller.rules granted" "99-orvel-flight-controller.rules not-granted"; do
    read -r rule expect <<<"$row"
    if [ "$rule" != 70-orvel-flight-controller.rules ]; then
      ln -s /dev/null "$root/etc/udev/rules.d/70-orvel-flight-controller.rules"
      cp "$root/usr/lib/udev/rules.d/70-orvel-flight-controller.rules" "$late"
    fi
    udev_test || true
    grep -q '^ID_MM_DEVICE_IGNORE=1$' "$work/udev.txt" && grep -q '^TAGS=.*:uaccess:' "$work/udev.txt" &&
      tagged=yes || tagged=no
    grep -q "^run: 'uaccess'$" "$work/udev.txt" && got=granted || got=not-granted
    if [ $tagged = yes ] && [ $got = $expect ]; then
      ok "udevadm test with $rule: tagged uaccess, ModemManager told off, seat access $got"
    else
      grep -E 'orvel|seat|^TAGS|^ID_MM|^run:' "$work/udev.txt" | sed 's/^/    /'
      bad "udevadm test with $rule: tagged $tagged, seat access $got (expected $expect)"
    fi
  done
  rm -f "$late" "$root/etc/udev/rules.d/70-orvel-flight-controller.rules"
fi
rm -rf "$root/run/udev" "${root:?}"/sys/* "$root/dev/char" "$root/dev/serial"

# ---- apt remove, then apt purge: nothing of the package left ----
# Everything but the package's own files must stay as it was; what apt, dpkg and the logs keep
# for themselves is left out.
snapshot() {
  in_root find / -xdev \( -path /proc -o -path /dev -o -path /sys -o -path /run -o -path /tmp \
    -o -path /var/log -o -path /var/cache -o -path /var/lib/apt -o -path /var/lib/dpkg \) -prune \
    -o -print | LC_ALL=C sort
}
snapshot >"$work/before.txt"
apt_in_root remove orvel && ok "apt remove orvel" || bad "apt remove orvel"
left=
for path in "${owned[@]}"; do
  [ -e "$root$path" ] && [ ! -d "$root$path" ] && left+=" $path"
done
[ -z "$left" ] && ok "apt remove leaves none of the package's ${#owned[@]} paths but folders" ||
  bad "apt remove leaves$left"
apt_in_root purge orvel && ok "apt purge orvel" || bad "apt purge orvel"
status=$(in_root dpkg-query -W -f '${Status}' orvel 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = "unknown ok not-installed" ] && ok "dpkg no longer knows orvel" ||
  bad "after purge dpkg says '$status'"
leftovers=$(ls "$root"/var/lib/dpkg/info/orvel.* 2>/dev/null || true)
[ -z "$leftovers" ] && ok "no maintainer scripts or file lists of orvel left" || bad "left: $leftovers"
snapshot >"$work/after.txt"
added=$(LC_ALL=C comm -13 "$work/before.txt" "$work/after.txt")
[ -z "$added" ] && ok "nothing appeared outside the package's files" || bad "appeared: $added"
# What went: exactly the package's paths that no other package holds, each of its files among them.
gone=$(LC_ALL=C comm -23 "$work/before.txt" "$work/after.txt")
printf '%s\n' "${owned[@]}" | LC_ALL=C sort -u >"$work/owned.txt"
still=$(LC_ALL=C comm -12 "$work/owned.txt" "$work/after.txt" |
        while IFS= read -r path; do [ -d "$root$path" ] || echo "$path"; done)
[ -z "$still" ] && ok "apt purge removed every file of the package" || bad "still there after purge: $still"
foreign=$(LC_ALL=C comm -23 <(echo "$gone") "$work/owned.txt")
[ -z "$foreign" ] && ok "apt purge removed nothing but the package's own paths" ||
  bad "apt purge removed what is not the package's: $foreign"

echo "clean Debian 12 check took $((SECONDS - started)) s"
[ $failures -eq 0 ] || { echo "$failures checks failed"; exit 1; }
echo "all clean Debian 12 checks passed"
