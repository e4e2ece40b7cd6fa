# Sourced by the end-to-end scripts: tools to skip without, a scratch folder that goes with the script, a private
# X server, the counting of failures, the program's end, and its windows and their controls on the display.

requires() { # tool...: skips the whole script (exit 77) when one is missing
  local tool
  for tool; do command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }; done
}

pids=()
cleanup() {
  local p deadline=$((SECONDS + 20))
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  # Gone before the next scenario starts: it may get the same display number, and a program still ending
  # there (slowly, under the leak checker) would hold the single-instance name of that display.
  for p in "${pids[@]}"; do
    while kill -0 "$p" 2>/dev/null && [ $SECONDS -lt $deadline ]; do sleep 0.1; done
    kill -9 "$p" 2>/dev/null || true
  done
  rm -rf "$work"
}
scratch() { # artifacts-folder: sets art and work; work holds home/.config and bin/, and goes at the end
  art=$1
  rm -rf "$art" && mkdir -p "$art"
  work=$(mktemp -d)
  mkdir -p "$work/home/.config" "$work/bin"
  trap cleanup EXIT
}
silent_browser() { # a browser stub first on PATH that opens nothing
  local name
  for name in xdg-open x-www-browser; do printf '#!/bin/sh\n' >"$work/bin/$name" && chmod +x "$work/bin/$name"; done
}

start_xvfb() { # WIDTHxHEIGHT: a private X server; sets DISPLAY
  # -noreset: the server must not reset when the program, its last client, ends between two starts.
  exec 3< <(Xvfb -displayfd 1 -screen 0 "$1x24" -dpi 96 -nolisten tcp -noreset 2>/dev/null)
  pids+=($!)
  read -r -t 15 display <&3 || { echo "Xvfb did not start"; exit 1; }
  export DISPLAY=":$display"
}

failures=0
fail() { echo "FAIL: $*" && failures=$((failures + 1)); }
retry() { # seconds command...: runs the command until it succeeds or the seconds are up
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do [ $SECONDS -lt $deadline ] && sleep 0.05 || return 1; done
}
ended() { ! kill -0 "$app" 2>/dev/null; }
expect_exit_code() { # code
  local code=0
  retry 20 ended || { fail "program still running" && return; }
  wait "$app" || code=$?
  [ "$code" = "$1" ] || fail "program ended with code $code, expected $1"
}

# The program's windows on an X display, and where their named controls lie, from the windows themselves.
geometry() { # window: X Y of its client area on the screen, WIDTH HEIGHT (xdotool's X Y count a frame twice)
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print "X=" $4} /Absolute upper-left Y/ {print "Y=" $4}
    /^  Width:/ {print "WIDTH=" $2} /^  Height:/ {print "HEIGHT=" $2}')"
}
windows() { # title [width]: visible windows so titled (and so wide)
  local id
  for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
    geometry "$id"
    [ -z "${2:-}" ] || [ "$WIDTH" = "$2" ] && echo "$id"
  done
  return 0
}
# PLACE[window.control] is "x y width height" in the window's client area; a window's own line counts its menu bar.
# SIZE gives a window's width and height by its name; by its width, FORM names it and HEIGHTS gives its height.
declare -A PLACE SIZE FORM HEIGHTS
read_places() { # build-dir, after scratch
  local form name x y w h
  while read -r form name x y w h; do
    PLACE[$form.$name]="$x $y $w $h"
    [ "$name" != "$form" ] || SIZE[$form]="$w $h" FORM[$w]=$form HEIGHTS[$w]=$h
  done < <("$1/tests/controlplaces" 2>"$art/places.log")
  [ ${#FORM[@]} = 4 ] || { echo "controlplaces did not list the four windows; see $art/places.log" && exit 1; }
}
at() { # control [dx dy]: sets x y to its centre in window $form, or to the point dx dy from its top-left corner
  local r=(${PLACE[$form.$1]:?no control $1 in window $form})
  x=$((r[0] + ${2:-r[2] / 2})) y=$((r[1] + ${3:-r[3] / 2}))
}

# The desktops people run, each started headless here and ended by PID. X window managers run on a private
# Xvfb; Wayland compositors start their own XWayland, through which the program and the X tools meet.
desktop_tools() { # desktop: the programs it needs
  case "$1" in
    openbox) echo Xvfb openbox ;;
    mutter) echo Xvfb mutter dbus-daemon ;;
    kwin) echo Xvfb kwin_x11 dbus-daemon ;;
    xfwm4) echo Xvfb xfwm4 dbus-daemon ;;
    mutter-wayland) echo mutter Xwayland dbus-daemon ;;
    kwin-wayland) echo kwin_wayland Xwayland dbus-daemon ;;
    sway) echo sway swaymsg Xwayland xhost setpriv ;;
    *) echo "unknown desktop $1" >&2 && exit 2 ;;
  esac
}
session_bus() { # a session D-Bus of our own; KWin's shortcuts need DISPLAY set before it starts
  local address
  address=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1 | head -n 2 | paste -sd' ')
  export DBUS_SESSION_BUS_ADDRESS=${address% *}
  pids+=("${address##* }")
}
start_desktop() { # desktop logfile: starts it on a 1280 x 1024 screen; sets DISPLAY (and XAUTHORITY)
  local name=$1 log=$2 runtime="$work/desktop-run"
  mkdir -p "$runtime" && chmod 700 "$runtime"
  case "$name" in
    openbox | mutter | kwin | xfwm4)
      start_xvfb 1280x1024
      [ "$name" = openbox ] || session_bus
      case "$name" in
        openbox) HOME="$work/home" openbox >"$log" 2>&1 & ;;
        mutter) HOME="$work/home" XDG_RUNTIME_DIR="$runtime" mutter --x11 --replace --sm-disable >"$log" 2>&1 & ;;
        kwin) HOME="$work/home" XDG_RUNTIME_DIR="$runtime" kwin_x11 --replace >"$log" 2>&1 & ;;
        xfwm4) HOME="$work/home" xfwm4 --replace >"$log" 2>&1 & ;; # its compositor on, as it comes
      esac
      pids+=($!)
      wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
      retry 20 wm_up || { echo "$name did not start" && exit 1; }
      ;;
    mutter-wayland)
      session_bus
      HOME="$work/home" XDG_RUNTIME_DIR="$runtime" mutter --headless --wayland --virtual-monitor 1280x1024 \
        --wayland-display="tintwise-$$" >"$log" 2>&1 &
      pids+=($!)
      mutter_display() { grep -q "Using public X11 display" "$log" && ls "$runtime"/.mutter-Xwaylandauth.* >/dev/null 2>&1; }
      retry 20 mutter_display || { echo "mutter gave no X display" && exit 1; }
      DISPLAY=$(grep -o "Using public X11 display :[0-9]*" "$log" | grep -o ":[0-9]*$")
      XAUTHORITY=$(ls "$runtime"/.mutter-Xwaylandauth.* | head -n 1)
      export DISPLAY XAUTHORITY
      ;;
    kwin-wayland)
      session_bus
      # The installed binary carries a file capability that a container may refuse; a plain copy runs, and
      # it must keep its name, by which KWin knows itself.
      mkdir -p "$work/kwin" && cp /usr/bin/kwin_wayland "$work/kwin/kwin_wayland"
      printf '#!/bin/sh\necho "$DISPLAY" >"%s/kwin-display"\nexec sleep infinity\n' "$work" >"$work/kwin/report"
      chmod +x "$work/kwin/report"
      env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/home" XDG_RUNTIME_DIR="$runtime" \
        "$work/kwin/kwin_wayland" --virtual --width 1280 --height 1024 --socket "tintwise-$$" --no-lockscreen \
        --xwayland "$work/kwin/report" >"$log" 2>&1 &
      pids+=($!)
      retry 30 test -s "$work/kwin-display" || { echo "kwin_wayland gave no X display" && exit 1; }
      DISPLAY=$(cat "$work/kwin-display")
      export DISPLAY
      ;;
    sway)
      # sway refuses to run as root: it runs as nobody, and its XWayland admits root's tools.
      chown nobody "$runtime"
      printf 'xwayland enable\noutput HEADLESS-1 resolution 1280x1024\n' >"$work/sway.conf"
      chmod 644 "$work/sway.conf" && chmod 755 "$work"
      env -i PATH=/usr/bin:/bin HOME="$runtime" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless WLR_RENDERER=pixman \
        WLR_LIBINPUT_NO_DEVICES=1 setpriv --reuid=nobody --regid=nogroup --clear-groups sway -c "$work/sway.conf" \
        >"$log" 2>&1 &
      pids+=($!)
      sway_up() { SWAYSOCK=$(ls "$runtime"/sway-ipc.*.sock 2>/dev/null | head -n 1) && [ -n "$SWAYSOCK" ]; }
      retry 20 sway_up || { echo "sway did not start" && exit 1; }
      export SWAYSOCK
      swaymsg exec "echo \$DISPLAY >$runtime/display" >/dev/null
      swaymsg exec "xhost +si:localuser:root >$runtime/xhost" >/dev/null
      retry 30 grep -q localuser "$runtime/xhost" || { echo "sway's XWayland did not admit root" && exit 1; }
      DISPLAY=$(cat "$runtime/display")
      export DISPLAY
      ;;
  esac
}
desktop_close() { # window: the desktop's own close, as its title bar's button or Alt+F4 ends a window
  case "$wm" in
    sway) swaymsg kill >/dev/null ;; # the focused window, which the test activated
    *-wayland) wmctrl -i -c "$1" ;; # the compositor's X window manager, asked the standard way
    *) xdotool key --delay 60 alt+F4 ;;
  esac
}
desktop_resize() { # window width height: the desktop asked to resize the window, as a user dragging would
  case "$wm" in
    sway) swaymsg "[title=\"$caption\"] resize set $2 $3" >/dev/null ;;
    *) wmctrl -i -r "$1" -e "0,-1,-1,$2,$3" ;;
  esac
}
