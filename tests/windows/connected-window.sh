# Sourced by the tests that look at Orvel's window under Wine (after scripts/xvfb-window.sh, on
# the X server in DISPLAY):
#   wait_connected_window PNG SECONDS  waits for the window titled Orvel to be mapped and to show
#                                      the link as connected (Connected in its green) with the
#                                      controller's firmware version (white), capturing it into
#                                      PNG; prints the window's id; fails after SECONDS
#   pixels_of PNG WxH+X+Y COLOUR       pixels of the region of the 850 x 600 window within 12 % of
#                                      COLOUR

pixels_of() {
  convert "$1" -crop "$2" +repage -fuzz 12% -fill black +opaque "$3" -fill white -opaque "$3" \
    -colorspace gray -format '%[fx:round(mean*w*h)]' info:
}

wait_connected_window() {
  local png=$1 until=$((SECONDS + $2)) window= connected version
  while [ -z "$window" ]; do
    [ $SECONDS -lt $until ] || { echo "no mapped window titled Orvel" >&2; return 1; }
    window=$(xvfb_find_window Orvel) || sleep 0.2
  done
  # Captured until both are there: the version comes a moment after the connection.
  while :; do
    xvfb_capture "$window" "$png" || { echo "import could not capture window $window" >&2; return 1; }
    connected=$(pixels_of "$png" 60x18+175+574 'rgb(127,255,0)')
    version=$(pixels_of "$png" 140x18+640+574 'rgb(255,255,255)')
    [ "$connected" -gt 40 ] && [ "$version" -gt 100 ] && break
    [ $SECONDS -lt $until ] || {
      echo "not shown connected with a version ($connected green, $version white pixels; $png)" >&2
      return 1
    }
    sleep 0.5
  done
  echo "$window"
}
