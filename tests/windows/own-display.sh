# Sourced by the scripts that show Wine's windows: start_own_display starts an X server of their
# own on a free display number (Xvfb -displayfd), exports DISPLAY and sets own_display_pid.
start_own_display() {  # screen geometry, such as 1024x768x24
  local fd display
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -screen 0 "$1" -nolisten tcp >/dev/null 2>&1 &
  own_display_pid=$!
  read -r -t 30 -u "$fd" display || { echo "Xvfb did not start" >&2; return 1; }
  exec {fd}<&-
  export DISPLAY=:$display
}
