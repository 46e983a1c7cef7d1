# Functions for running a window on a private Xvfb display and capturing it; sourced by
# scripts/demo.sh and the demo's screenshot test. Needs xvfb, x11-utils (xwininfo) and
# imagemagick (import).
#
#   xvfb_start                      starts Xvfb on a free display, exports DISPLAY
#   xvfb_launch COMMAND [ARG...]    starts a Qt program on that display, in the background; its
#                                   process id is in xvfb_app_pid
#   xvfb_find_window TITLE          prints the id of a mapped window titled TITLE, if any
#   xvfb_wait_window TITLE SECONDS  the same, waiting up to SECONDS; fails when none appears
#   xvfb_capture ID PNG             writes what window ID shows to PNG
#   xvfb_stop                       ends the program started by xvfb_launch, then Xvfb

xvfb_pid=
xvfb_app_pid=

xvfb_start() {
  local dir
  dir=$(mktemp -d)
  # Xvfb picks a free display itself and writes its number once it accepts connections.
  mkfifo "$dir/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" \
    >"$dir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local number=
  # The read ends with the number, or at end of file when Xvfb exits without starting.
  read -r -t 20 number <"$dir/display" || true
  if [ -z "$number" ]; then
    echo "Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    rm -rf "$dir"
    xvfb_stop
    return 1
  fi
  rm -rf "$dir"
  export DISPLAY=":$number"
}

xvfb_launch() {
  # On the X server even where the caller asked Qt for its offscreen platform.
  QT_QPA_PLATFORM=xcb "$@" &
  xvfb_app_pid=$!
}

xvfb_find_window() {
  local title=$1 id
  # Qt creates a few unmapped helper windows with the same name; take the one on screen.
  # Each line starts with the window's id and its quoted title, which may hold blanks.
  for id in $(xwininfo -root -tree 2>/dev/null |
              awk -v name="\"$title\":" '{ line = $0; sub(/^ +/, "", line) }
                                          index(line, $1 " " name " ") == 1 { print $1 }'); do
    if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      echo "$id"
      return 0
    fi
  done
  return 1
}

xvfb_wait_window() {
  local title=$1 seconds=$2 deadline
  deadline=$((SECONDS + seconds))
  while [ $SECONDS -lt $deadline ]; do
    xvfb_find_window "$title" && return 0
    sleep 0.1
  done
  return 1
}

xvfb_capture() {
  import -window "$1" "png:$2"
}

xvfb_stop() {
  if [ -n "$xvfb_app_pid" ]; then
    kill "$xvfb_app_pid" 2>/dev/null || true  # it may have ended already
    wait "$xvfb_app_pid" 2>/dev/null || true
    xvfb_app_pid=
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true  # it may have exited already
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
  fi
}
