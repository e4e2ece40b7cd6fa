#!/usr/bin/env bash
# The real program on a scaled screen, in a private X server.
#   scale_test.sh BUILD_DIR FACTOR [screen]   FACTOR through QT_SCALE_FACTOR, or with "screen" through
#                                             QT_SCREEN_SCALE_FACTORS
# Checks the four windows' sizes in device pixels and the wheel's patches (whole rectangles, borders equally
# thick, no colour between them that is neither patch nor border). Screenshots go to
# BUILD_DIR/e2e-artifacts/scale-FACTOR[-screen]/.
set -euo pipefail

build=$(cd "$1" && pwd)
factor=$2
how=${3:-}
program=$build/ZorvelFreeTintwise
caption="Zorvel Tintwise v1.25"

source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"
requires Xvfb xdotool import convert xwininfo
scratch "$build/e2e-artifacts/scale-$factor${how:+-$how}"
read_places "$build"
silent_browser
start_xvfb 2560x2048
scaled() { awk -v v="$1" -v f="$factor" 'BEGIN { printf "%d", v * f + 0.5 }'; } # logical to device pixels

if [ "$how" = screen ]; then scaling=(QT_SCREEN_SCALE_FACTORS="$factor"); else scaling=(QT_SCALE_FACTOR="$factor"); fi
env HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work" PATH="$work/bin:$PATH" QT_QPA_PLATFORM=xcb \
  "${scaling[@]}" "$program" >"$art/app.log" 2>&1 &
app=$!
pids+=("$app")

sizes() { for id in $(windows "$caption"); do geometry "$id" && echo -n "$WIDTH x $HEIGHT "; done; }
found() { WIN=$(windows "$caption" "$(scaled "$1")" | head -n 1) && [ -n "$WIN" ] && geometry "$WIN"; } # logical width
window() { # name form: waits for that window and checks its client size
  set -- "$1" ${SIZE[$2]} # name width height
  retry 20 found "$2" || { fail "no $1 $(scaled "$2") wide among: $(sizes)" && return 1; }
  [ "$HEIGHT" = "$(scaled "$3")" ] || fail "$1 is $WIDTH x $HEIGHT, not $(scaled "$2") x $(scaled "$3")"
  echo "$1: $WIDTH x $HEIGHT device pixels"
  xdotool windowfocus --sync "$WIN"
}
painted() { [ "$(convert "$art/$1.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" -format %k info:)" -gt 2 ]; }
shot() { # name: the screen once the window found last is painted and stays the same, 20 s at most
  local deadline=$((SECONDS + 20))
  import -window root "$art/$1.png"
  until mv "$art/$1.png" "$art/$1.prev.png" && import -window root "$art/$1.png" && painted "$1" &&
    [ "$(compare -metric AE "$art/$1.prev.png" "$art/$1.png" null: 2>&1)" = 0 ]; do
    [ $SECONDS -lt $deadline ] || break
    sleep 0.2
  done
  rm -f "$art/$1.prev.png"
}
form=frmMain && read -r _ top _ <<<"${PLACE[frmMain.frmMain]}" # the menu bar lies above the client area
point() { at "$@" && x=$((X + $(scaled $x))) y=$((Y + $(scaled $((y - top))))); } # at's point, on the screen

# The colours along a line of the last screenshot, as runs "count colour".
runs() { # x y width height
  convert "$art/$shot.png" -crop "$3x$4+$1+$2" +repage txt:- | awk 'NR > 1 {print $3}' | uniq -c
}
# Whole patches with equal borders: along the line every run is a patch colour or the border (black), the
# inner borders are all equally thick and no patch colour shows as a sliver between them.
wheel_line() { # what x y width height
  local r
  r=$(runs "$2" "$3" "$4" "$5")
  echo "$r" | awk -v what="$1" -v edge="$(scaled 4)" '
    { n[NR] = $1; c[NR] = $2 }
    END {
      for (i = 2; i < NR; i++) {
        inner = c[i - 1] != "#404040" && c[i + 1] != "#404040"
        if (c[i] != "#000000") { if (n[i] < edge) { print what ": a sliver of " n[i] " px in " c[i]; bad = 1 } }
        else if (inner && !t) t = n[i]
        else if (inner && n[i] != t) { print what ": borders " t " and " n[i] " thick"; bad = 1 }
      }
      exit bad
    }' || fail "$(echo "$r" | tr '\n' ' ')"
}

window "main window" frmMain
shot main-window
shot=main-window
# The wheel's top row and left column.
point picColor4 10 && wheel_line "top row" $x $y "$(scaled 350)" 1
point picColor4 33 13 && wheel_line "left column" $x $y 1 "$(scaled 320)"
main_x=$X main_y=$Y

# The hand's click point is the fingertip: the hot spot scales with the picture (doubled from 1.5 up).
cursor_tool=$build/tests/x11cursor
if [ -x "$cursor_tool" ]; then
  hand=$(awk -v f="$factor" 'BEGIN { print (f > 1.5 ? 2 : 1) }')
  expected="$((32 * hand)) $((32 * hand)) $((10 * hand)) 0"
  point picColor4 33 38 && xdotool mousemove $x $y
  hand_shown() { [ "$("$cursor_tool")" = "$expected" ]; }
  retry 10 hand_shown || fail "hand cursor is \"$("$cursor_tool")\" (width height hot spot), not \"$expected\""
else
  echo "x11cursor not built (libxfixes-dev missing): the hand's click point goes unchecked"
fi

xdotool key alt+h a
window "About box" frmAbout
shot about
xdotool key Escape

retry 20 found "${SIZE[frmMain]% *}"
X=$main_x Y=$main_y
point picColor4 && xdotool mousemove $x $y click 1 # a patch; the result window after the wait
window "result window" frmDisplay
shot result-window
xdotool key alt+f x
window "exit screen" frmNagScreen2
shot exit-screen
xdotool key Return
retry 30 ended || fail "program did not end"

[ $failures = 0 ] || { echo "scale $factor${how:+ ($how)}: $failures failure(s); screenshots in $art" && exit 1; }
echo "scale $factor${how:+ ($how)}: passed; screenshots in $art"
