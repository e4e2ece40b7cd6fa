#!/usr/bin/env bash
# Drives the real program in a private X server with real X input, the way a user meets it.
#   e2e_test.sh BUILD_DIR SCENARIO [DESKTOP]
# With a DESKTOP (openbox, mutter, kwin, xfwm4, or through XWayland mutter-wayland, kwin-wayland, sway) the
# scenario runs under that window manager, which also checks every window it frames.
# Screenshots of every step and the program's output are kept under BUILD_DIR/e2e-artifacts/SCENARIO[-DESKTOP]/.
# A stub browser first on PATH records every address the program hands to the desktop.
set -euo pipefail

build=$(cd "$1" && pwd)
scenario=$2
wm=${3:-}
program=$build/ZorvelFreeTintwise
x11close=$build/tests/x11close # a window's close control, without a window manager
caption="Zorvel Tintwise v1.25" # the four windows; message boxes carry "Zorvel Tintwise"
site=https://www.arcanelsoftwares.com/zorvel-free-tintwise/

source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"
requires xdotool import convert xwininfo xprop wmctrl $([ -n "$wm" ] && desktop_tools "$wm" || echo Xvfb)
scratch "$build/e2e-artifacts/$scenario${wm:+-$wm}"
read_places "$build"
home=$work/home config=$work/home/.config browser_log=$work/browser.log
: >"$browser_log"
# Stub browser: whatever the desktop calls to open an address lands in the log.
for name in xdg-open x-www-browser www-browser firefox sensible-browser gnome-open kde-open; do
  printf '#!/bin/sh\nprintf "%%s\\n" "$1" >>"%s"\n' "$browser_log" >"$work/bin/$name"
  chmod +x "$work/bin/$name"
done

if [ -n "$wm" ]; then start_desktop "$wm" "$art/wm.log"; else start_xvfb 1280x1024; fi

step=0

shot() {
  step=$((step + 1))
  last_shot=$(printf '%s/%02d-%s.png' "$art" "$step" "$1")
  # A rootless XWayland has no picture of its root: there the window found last is taken alone.
  import -window root "$last_shot" 2>/dev/null || import -window "$WIN" "$last_shot"
}
# Colour (RRGGBB) in the last screenshot of a point in the client area of the window found last.
pixel() { convert "$last_shot" -format "%[hex:p{$((WX + $1)),$((WY + menu + $2))}]" info:; }
expect_pixel() { [ "$(pixel "$1" "$2")" = "$3" ] || fail "$4: pixel ($1,$2) is #$(pixel "$1" "$2"), not #$3"; }
expect_blank() { # x y width height what: one colour only in that part of the last screenshot
  local colours
  colours=$(convert "$last_shot" -crop "$3x$4+$((WX + $1))+$((WY + menu + $2))" -format %k info:)
  [ "$colours" = 1 ] || fail "$5: $colours colours where it should be blank"
}
marks_up() { # how many of the wait strip's red marks are up in the last screenshot
  local i x y list=""
  for i in 1 2 3 4; do at shp$i 3 3 && list+="%[hex:p{$((WX + x)),$((WY + menu + y))}] "; done
  convert "$last_shot" -format "$list" info: | grep -o FF0000 | wc -l
}
# Steps are judged by what they show, never by an instant, so that a slow machine passes too; the exact
# timing is the benchmarks' business.
shot_until() { # name command...: screenshots until the command holds on the last one, 20 s at most
  local name=$1 deadline=$((SECONDS + 20)) held=0
  shift
  step=$((step + 1))
  last_shot=$work/poll.bmp # quick to take and to read, so that a state held for a second is seen
  until import -window root "$last_shot" && "$@"; do
    if [ $SECONDS -ge $deadline ]; then held=1 && break; fi
  done
  convert "$last_shot" "$(printf '%s/%02d-%s.png' "$art" "$step" "$name")"
  return $held
}
at_least_marks() { [ "$(marks_up)" -ge "$1" ]; }
pixel_is() { [ "$(pixel "$1" "$2")" = "$3" ]; }
wait_marks() { # count what: the wait strip shows at least that many marks
  shot_until "$2" at_least_marks "$1" || fail "$2: $(marks_up) marks up, expected $1"
}
wait_pixel() { # x y RRGGBB what
  shot_until "$4" pixel_is "$1" "$2" "$3" || fail "$4: pixel ($1,$2) is #$(pixel "$1" "$2"), not #$3"
}

launch_env=() # more for the program's environment: NAME=value to set, -uNAME to unset
launch_as=()  # a command that runs the program as another user
launch() { # [executable]: starts the program with its own home; sets app
  # TMPDIR too: where the runtime folder will not do, the lock falls back to it, and tests run side by side.
  local exe=${1:-$program}
  local vars=(HOME="$home" XDG_CONFIG_HOME="$config" XDG_RUNTIME_DIR="$work" TMPDIR="$work" PATH="$work/bin:$PATH"
    QT_QPA_PLATFORM=xcb)
  local unset=() item i
  for item in "${launch_env[@]}"; do
    case "$item" in
      -u*) unset+=(-u "${item#-u}") ;;
      *) vars+=("$item") ;;
    esac
  done
  for item in "${unset[@]}"; do
    for i in "${!vars[@]}"; do [ "${vars[i]%%=*}" = "$item" ] && unset 'vars[i]'; done
  done
  if [ ${#launch_as[@]} -gt 0 ]; then
    # The other user may not reach the build tree (a clone in /root is private): it runs a copy from here.
    mkdir -p "$work/shared" && cp -p "$exe" "$work/shared/" && chmod 755 "$work/shared"
    exe=$work/shared/$(basename "$exe")
  fi
  "${launch_as[@]}" env "${unset[@]}" "${vars[@]}" "$exe" >>"$art/app.log" 2>&1 &
  app=$!
  pids+=("$app")
}
stop() { kill "$app" 2>/dev/null && wait "$app" 2>/dev/null || true; }
with_args() { # argument...: sets second, a script that runs the program with them
  second=$work/with-args
  printf '#!/bin/sh\nexec %q%s\n' "$program" "$(printf ' %q' "$@")" >"$second" && chmod +x "$second"
}

activate() { # window: gives it the focus, through the window manager when there is one
  if [ -n "$wm" ]; then xdotool windowactivate --sync "$1"; else xdotool windowfocus --sync "$1"; fi
}
found() { WIN=$(windows "${2:-$caption}" "$1" | head -n 1) && [ -n "$WIN" ]; }
gone() { [ -z "$(windows "$caption" "$1")" ]; }
wait_window() { # width [title]; sets WIN and its geometry WX WY WH, menu=0
  retry 20 found "$@" || { fail "no window '${2:-$caption}' $1 wide came up" && shot missing-window && exit 1; }
  geometry "$WIN"
  WX=$X WY=$Y WH=$HEIGHT menu=0 form=${FORM[$WIDTH]:-}
  [ -z "$wm" ] || [ "${2:-$caption}" != "$caption" ] || wm_check
}
gone_box() { [ -z "$(windows "Zorvel Tintwise")" ]; }
wait_gone() { retry 20 gone "$1" || fail "window $1 wide did not go"; }

# Widths, and client heights below the menu bar, of the main and the result window; the exit screen, About box.
MAIN=${PLACE[frmMain.client]#0 0 } RESULT=${PLACE[frmDisplay.client]#0 0 }
EXIT_W=${SIZE[frmNagScreen2]% *} ABOUT_W=${SIZE[frmAbout]% *}
ids() { grep -o '0x[0-9a-f]*' | while read -r id; do echo $((id)); done; } # X window ids, in decimal
active() { xprop -root _NET_ACTIVE_WINDOW | ids; }
above() { # window other: window lies above other in the window manager's stacking order
  local order
  order=$(xprop -root _NET_CLIENT_LIST_STACKING | ids)
  [ "$(grep -n -x "$1" <<<"$order" | cut -d: -f1)" -gt "$(grep -n -x "$2" <<<"$order" | cut -d: -f1)" ]
}
centred() { # WIN's frame, title bar included, lies in the middle of the screen; sets dx dy, twice the offsets
  local l r t b
  geometry "$WIN"
  l=0 r=0 t=0 b=0 # a compositor that draws the frame outside X (sway) names none
  read -r l r t b < <(xprop -id "$WIN" _NET_FRAME_EXTENTS | grep = | sed 's/.*= //; s/,//g') || true
  dx=$((2 * (X - l) + WIDTH + l + r - 1280)) dy=$((2 * (Y - t) + HEIGHT + t + b - 1024))
  [ ${dx#-} -le 1 ] && [ ${dy#-} -le 1 ]
}
wm_check() { # what the window manager makes of window WIN: size, place, actions, state
  local actions state transient
  [ "$HEIGHT" = "${HEIGHTS[$WIDTH]:-}" ] || fail "window $WIDTH wide is $HEIGHT high, not ${HEIGHTS[$WIDTH]:-?}"
  # The frame is known, and centred, only once the window is on screen.
  retry 10 centred || fail "window $WIDTH wide off centre by ($dx, $dy)/2"
  geometry "$WIN"
  WX=$X WY=$Y
  actions=$(xprop -id "$WIN" _NET_WM_ALLOWED_ACTIONS)
  case "$actions" in *RESIZE* | *MAXIMIZE*) fail "window $WIDTH wide can be resized or maximised" ;; esac
  # Openbox and KWin offer minimising to every window and ignore the Motif hint that forbids it; openbox
  # at least draws no button for it.
  case "$wm:$actions" in openbox:* | kwin*) ;; *MINIMIZE*) fail "window $WIDTH wide offers to be minimised" ;; esac
  state=$(xprop -id "$WIN" _NET_WM_STATE)
  if [ "$WIDTH" = $EXIT_W ] && xprop -root _NET_SUPPORTED | grep -q _NET_WM_STATE_ABOVE; then
    [[ $state == *_NET_WM_STATE_ABOVE* ]] || fail "exit screen not above: $state"
  elif [ "$WIDTH" = $ABOUT_W ]; then
    [[ $state == *_NET_WM_STATE_MODAL* ]] || fail "About box not modal: $state"
    transient=$(xprop -id "$WIN" WM_TRANSIENT_FOR | ids)
    [ "$transient" = "$opener" ] || fail "About box transient for $transient, not its opener $opener"
  fi
}
focus() { # width client-height: waits for that window and focuses it
  wait_window "$1"
  menu=$((WH - $2))
  activate "$WIN"
  opener=$WIN
}

# No --sync: it waits some 15 s when the pointer already stands there; X handles the move before the click.
click() { xdotool mousemove $((WX + $1)) $((WY + menu + $2)) click 1; }
click_on() { at "$@" && click $x $y; } # control [dx dy]
press() { xdotool key --delay 60 "$@"; }
menus() { # each argument a menu command by its access keys, "alt+h o": Alt+H, then O
  local keys k
  for keys in "$@"; do
    read -r -a k <<<"$keys"
    press "${k[@]}" && sleep 0.3
  done
}

logged() { [ "$(wc -l <"$browser_log")" -ge "$1" ]; }
expect_pages() { # expected page keys or full addresses, in order
  local want=() line
  for line in "$@"; do
    case "$line" in http*) want+=("$line") ;; *) want+=("${site}ssd.php?page=$line") ;; esac
  done
  retry 5 logged ${#want[@]} || true
  [ "$(cat "$browser_log")" = "$(printf '%s\n' "${want[@]}")" ] ||
    fail "browser got:"$'\n'"$(cat "$browser_log")"$'\n'"expected:"$'\n'"$(printf '%s\n' "${want[@]}")"
  : >"$browser_log"
}

# Picks number n, clicks patch p (clockwise from the wheel's bottom-left corner) and checks the wait
# covering the wheel with its marks coming up; ends focused on the result window.
draw() { # p n
  local x y i keys=()
  focus $MAIN
  click_on cmbNumber # opens the chooser; walk down to n
  sleep 0.3
  for ((i = 1; i < $2; i++)); do keys+=(Down); done
  press "${keys[@]}" Return && sleep 0.2
  at picColor$1 && click $x $y
  wait_marks 2 "wait-patch$1"
  expect_pixel $x $y 404040 "wait panel over patch $1"
  focus $RESULT
}

# The setting file, through the program's own code for its format.
settingsdate() { HOME="$home" XDG_CONFIG_HOME="$config" "$build/tests/settingsdate" "$@"; }
store_date() { settingsdate write "$1" "$2" || fail "could not store $2 for $1"; } # program-name date
stored_date() { settingsdate read "$1"; }                                          # program-name

case "$scenario" in
  reading)
    launch
    draw 0 5
    click_on cmdChoosenColor # Next: the marks come up one by one, then the Problem panel
    wait_marks 2 reveal-wait
    wait_marks 4 reveal-wait
    at picMessage 215 16 && wait_pixel $x $y 404040 "problem-panel" # past the marks: the strip is gone
    click_on cmdProblemColor # Next: the Solution panel, behind the same wait
    wait_marks 1 second-wait
    at picMessage 215 16 && wait_pixel $x $y 404040 "solution-panel"
    click_on cmdShowAll # at once
    at txtShowAllDayColorDesc 84 30 && wait_pixel $x $y FFFFFF "show-all"
    click_on cmdBack
    wait_gone ${RESULT% *}
    draw 15 24
    click_on cmdExit
    wait_gone ${RESULT% *}
    wait_window $EXIT_W
    shot exit-screen
    at Frame6 4 192 && expect_pixel $x $y 000080 "product panel"
    [ -z "$(windows "$caption" ${MAIN% *})" ] || fail "main window visible with the exit screen"
    kill -0 "$app" 2>/dev/null || fail "program ended before the exit screen was left"
    activate "$WIN"
    press Return # the focus is on Exit
    expect_exit_code 0
    ;;

  close-result)
    # The result window's close control hands over to the exit screen; the main window stays hidden.
    launch
    draw 3 7
    "$x11close" "$WIN"
    wait_gone ${RESULT% *}
    wait_window $EXIT_W
    shot exit-screen
    [ -z "$(windows "$caption" ${MAIN% *})" ] || fail "main window came back"
    "$x11close" "$WIN"
    expect_exit_code 0
    ;;

  paste)
    # Another program's text on the clipboard, then a reading empties it; every paste into the exit screen's
    # unseen message field and the form's fields must find valid, empty data.
    requires xclip
    printf 'from another program' | xclip -selection clipboard -loops 1 &
    pids+=($!)
    printf 'selected elsewhere' | xclip -selection primary -loops 1 &
    pids+=($!)
    launch
    draw 5 3
    "$x11close" "$WIN"
    wait_window $EXIT_W
    xdotool windowfocus --sync "$WIN"
    press Tab Tab Tab Tab Tab Tab Tab # Exit first: the seventh Tab reaches the unseen message field
    press ctrl+v shift+Insert && sleep 0.3
    shot message-pasted
    kill -0 "$app" 2>/dev/null || fail "program died pasting into the message field"
    click_on txtName
    press ctrl+v shift+Insert && xdotool click 2 && sleep 0.3
    shot name-pasted
    at txtName 10 3 && expect_blank $x $y 200 14 "Your Name after pastes of the emptied clipboard and selection"
    kill -0 "$app" 2>/dev/null || fail "program died pasting into a one-line field"
    "$x11close" "$WIN"
    expect_exit_code 0
    ;;

  second-instance)
    launch
    first=$app
    focus $MAIN
    launch
    wait_window "" "Zorvel Tintwise"
    shot notice
    [ "$(windows "$caption" | wc -l)" = 1 ] || fail "second instance showed a window"
    activate "$WIN"
    press Return
    expect_exit_code 0
    kill -0 "$first" 2>/dev/null || fail "first instance ended"
    ;;

  update-question)
    today=$(date +%F) back15=$(date -d '15 days ago' +%F)
    [ "$(settingsdate key)" = Izwfynts ] || fail "key stored as $(settingsdate key)" # what stored files rely on
    for answer in Escape y; do # No by Esc, then Yes by its key
      store_date ZorvelFreeTintwise "$back15"
      launch
      wait_window "" "Zorvel Tintwise"
      shot "question-$answer"
      [ -z "$(windows "$caption")" ] || fail "a window came up before the question was answered"
      [ "$(stored_date ZorvelFreeTintwise)" = "$back15" ] || fail "date written before the answer"
      activate "$WIN"
      press "$answer"
      wait_window ${MAIN% *}
      [ -z "$(windows "Zorvel Tintwise")" ] || fail "question still up"
      [ "$(stored_date ZorvelFreeTintwise)" = "$today" ] || fail "stored $(stored_date ZorvelFreeTintwise)"
      stop
    done
    expect_pages download-web-page
    # Under another file name the program keeps settings of its own: a first run, no question.
    store_date ZorvelFreeTintwise "$back15"
    cp "$program" "$work/TintwiseCopy.exe"
    launch "$work/TintwiseCopy.exe"
    wait_window ${MAIN% *}
    [ -z "$(windows "Zorvel Tintwise")" ] || fail "the renamed program asked"
    [ "$(stored_date TintwiseCopy)" = "$today" ] || fail "renamed program stored '$(stored_date TintwiseCopy)'"
    [ "$(stored_date ZorvelFreeTintwise)" = "$back15" ] || fail "renamed program touched the other's date"
    stop
    ;;

  links)
    # Menu access keys and the hand-over to the browser, on both reading windows; the referral's escaping.
    launch
    focus $MAIN
    menus "alt+h o" "alt+h v" "alt+h u" alt+d
    click_on Label61 && click_on Label2 # advertising line, welcome text
    expect_pages help-web-page home-page download-web-page donate home-page fully-branded
    click_on lblFullBrand # the offer in front, drawn at start-up: either
    retry 5 logged 1 || true
    case "$(cat "$browser_log")" in *page=co-brand | *page=fully-branded) : >"$browser_log" ;; *) fail "offer" ;; esac
    press alt+h a
    wait_window $ABOUT_W
    shot about
    click_on lblHomePage && click_on Label5 # home-page link, "Click here for more details"
    expect_pages home-page fully-branded
    activate "$WIN" && press Escape
    wait_gone $ABOUT_W
    draw 1 1
    menus "alt+h o" "alt+h v" "alt+h c" alt+d
    press Escape # Show All
    at txtShowAllDayColorDesc 84 30 && wait_pixel $x $y FFFFFF show-all
    click_on Label1 && click_on Label61 && click_on lblCobrand # Show All heading, advertising line, co-branding offer
    expect_pages help-web-page home-page download-web-page donate fully-branded home-page co-brand
    click_on cmdExit
    wait_window $EXIT_W
    click_on lblGoToHome && click_on Check1 # "Click Here To Visit Arcanel", the forum check box
    expect_pages arcanelsoftwares home-page
    # The untouched form: a complaint. After it the first click into a field still empties its placeholder,
    # though the window learns of the focus only when it is active again.
    click_on cmdSubmit
    wait_window "" "Zorvel Tintwise"
    activate "$WIN" && press Return
    retry 5 gone_box || fail "message box stayed"
    wait_window $EXIT_W
    click_on txtName && xdotool type --delay 20 'Ann & Bob=1#'
    click_on txtEmail && xdotool type --delay 20 'ann@example.com'
    click_on txtFriendName && xdotool type --delay 20 'Cy'
    click_on txtFriendEmail && xdotool type --delay 20 'cy@example.org'
    click_on cmdSubmit # Refer A Friend Now
    shot referral
    expect_pages "${site}ssd.php?page=zvms-refer-a-friend&taf1=Ann%20%26%20Bob%3D1%23&taf2=ann%40example.com\
&taf3=Your%20Message%0D%0A&taf4=Cy&taf5=cy%40example.org\
&taf6=https%3A%2F%2Fwww.arcanelsoftwares.com%2Fzorvel-free-tintwise%2F"
    kill -0 "$app" 2>/dev/null || fail "the referral ended the program"
    ;;

  sweep-settings)
    # The setting file and its folder in every odd state. Each time the main window comes up and
    # SIGTERM ends the program cleanly; "kept" files are left byte for byte, links and all.
    dir=$config/Arcanel conf=$config/Arcanel/ZorvelFreeTintwise.conf
    state() { # what the file is and holds, without opening anything but a regular file
      stat -c '%F %s %a %U' "$conf" 2>&1 || true
      readlink "$conf" || true
      if [ -f "$conf" ]; then head -c 65536 "$conf" | sha256sum; fi
    }
    mkdir -p "$config"
    chmod 755 "$work" "$home" "$config"
    while IFS='|' read -r name expect user setup; do
      rm -rf "$dir" && mkdir -p "$dir"
      launch_as=() && [ "$user" = nobody ] && launch_as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
      if [ "$user" = nobody ]; then
        chown -R nobody:nogroup "$config" && chown nobody "$work"
      else
        chown -R root:root "$config" && chown root "$work"
      fi
      eval "$setup" || { echo "SKIP row $name: could not set it up"; continue; }
      before=$(state)
      launch
      retry 20 found ${MAIN% *} || fail "$name: no main window within 20 s"
      shot "settings-$name"
      kill -TERM "$app" && expect_exit_code 0
      if [ "$expect" = kept ] && [ "$(state)" != "$before" ]; then
        fail "$name: changed from [$before] to [$(state)]"
      fi
      if mountpoint -q "$dir"; then umount "$dir"; fi
    done <<'ROWS'
garbage|kept|root|head -c 4096 /dev/urandom >"$conf"
empty|any|root|: >"$conf"
huge, sparse 1 GiB|kept|root|truncate -s 1G "$conf"
two million keys|kept|root|{ echo '[Settings]'; seq -f 'k%.0f=v' 2000000; } >"$conf"
a typed value|kept|root|printf '[Settings]\nIzwfynts=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x1)\n' >"$conf"
a list|kept|root|printf '[Settings]\nIzwfynts=a, b\n' >"$conf"
nested value, 50 000 deep|kept|root|{ printf '[Settings]\nIzwfynts=@Variant('; yes '\0\0\0\t\0\0\0\0\x1' | head -n 50000 | tr -d '\n'; printf ')\n'; } >"$conf"
comments and bad bytes|kept|root|printf '; note: Gr\xf6\xdfe\nk\xff=v\xfe\n' >"$conf"
a directory|kept|root|mkdir "$conf"
a dangling link|kept|root|ln -s "$work/nowhere" "$conf"
a FIFO|kept|root|mkfifo "$conf"
a device node|kept|root|[ "$(id -u)" = 0 ] && mknod "$work/null" c 1 3 && ln -s "$work/null" "$conf"
unreadable|kept|nobody|printf '[Settings]\nIzwfynts=x\n' >"$conf" && chown nobody "$conf" && chmod 000 "$conf"
read-only file|kept|nobody|printf '[Settings]\nIzwfynts=\n' >"$conf" && chown nobody "$conf" && chmod 444 "$conf"
read-only folder|any|nobody|chmod 555 "$dir"
full disk|any|root|mount -t tmpfs -o size=16k tmpfs "$dir" && { head -c 65536 /dev/zero >"$dir/filler" || true; }
ROWS
    ;;

  sweep-environment)
    # Odd environments: the main window still comes up; with no browser a link changes nothing.
    chmod 755 "$work" "$home" && mkdir -p "$work/locked" && chmod 500 "$work/locked" && chown nobody "$work/locked"
    while IFS='|' read -r name user env_args; do
      read -r -a launch_env <<<"$env_args"
      launch_as=() && [ "$user" = nobody ] && launch_as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
      launch
      retry 20 found ${MAIN% *} || fail "$name: no main window within 20 s"
      shot "environment-${name// /-}"
      xdotool windowfocus --sync "$(windows "$caption" ${MAIN% *} | head -n 1)" 2>/dev/null && menus "alt+h v"
      sleep 0.5
      kill -0 "$app" 2>/dev/null || fail "$name: the program ended after a link"
      kill -TERM "$app" && expect_exit_code 0
    done <<'ROWS'
HOME unset|root|-uHOME
XDG_RUNTIME_DIR unset|root|-uXDG_RUNTIME_DIR
XDG_RUNTIME_DIR not there|root|XDG_RUNTIME_DIR=/nonexistent/run
XDG_RUNTIME_DIR unwritable|nobody|XDG_RUNTIME_DIR=/root
no browser on the PATH|root|PATH=/nonexistent
ROWS
    launch_env=()
    # With one copy running, no change to its folders or to the next copy's environment lets a second copy
    # start in full: it says so and ends, and the first runs on.
    run=$work/run
    while IFS='|' read -r name setup env_args; do
      rm -rf "$run" && mkdir -m 700 "$run"
      launch_env=(XDG_RUNTIME_DIR="$run")
      launch
      first=$app
      retry 5 found ${MAIN% *} || fail "$name: no main window within 5 s"
      eval "$setup" || { echo "SKIP row $name: could not set it up"; }
      eval "launch_env=($env_args)" # the rows name folders under $work
      launch "${second:-$program}" && second=
      wait_window "" "Zorvel Tintwise"
      shot "second-copy-${name// /-}"
      [ "$(windows "$caption" | wc -l)" = 1 ] || fail "$name: a second copy started"
      activate "$WIN" && press Return
      expect_exit_code 0
      app=$first
      kill -0 "$app" 2>/dev/null || fail "$name: the first copy ended"
      kill -TERM "$app" && expect_exit_code 0
    done <<'ROWS'
runtime folder removed|rm -rf "$run"|XDG_RUNTIME_DIR=$work/run
runtime folder removed and made again|rm -rf "$run" && mkdir -m 700 "$run"|XDG_RUNTIME_DIR=$work/run
lock file of an earlier version removed|rm -f "$run"/*.lock|XDG_RUNTIME_DIR=$work/run
FIFO where the lock file was|rm -f "$run"/*.lock && mkfifo "$run/ZorvelFreeTintwise.lock"|XDG_RUNTIME_DIR=$work/run
runtime folder open to others|chmod 755 "$run"|XDG_RUNTIME_DIR=$work/run
runtime folder empty for the second|true|XDG_RUNTIME_DIR=
another temporary folder for the second|mkdir -p "$work/tmp2"|XDG_RUNTIME_DIR=$work/run TMPDIR=$work/tmp2
the same display by -display, DISPLAY another|with_args -display "$DISPLAY"|XDG_RUNTIME_DIR=$work/run DISPLAY=:9
ROWS
    launch_env=()
    ;;

  sweep-signals)
    # SIGTERM, SIGINT and SIGHUP in the wait and on the exit screen: a clean end with code 0, and the next start
    # is not refused.
    while IFS='|' read -r when signal; do
      launch
      case "$when" in
        wait) focus $MAIN && click_on picColor4 && sleep 1.5 ;;
        exit-screen) draw 2 2 && "$x11close" "$WIN" && wait_window $EXIT_W ;;
        main) focus $MAIN ;;
      esac
      kill -"$signal" "$app"
      expect_exit_code 0
    done <<'ROWS'
wait|TERM
wait|INT
exit-screen|TERM
exit-screen|INT
main|HUP
ROWS
    launch
    retry 20 found ${MAIN% *} || fail "no main window after the signals: a lock was left behind"
    kill -TERM "$app" && expect_exit_code 0
    ;;

  sweep-storm)
    # Key and mouse storms in every window, the wait included, each from a fresh start: the program never
    # dies of one. It may end by what the storm pressed, but then with code 0.
    RANDOM=14
    keys=(Tab shift+Tab space Return Escape Up Down Left Right a Z 7 BackSpace Delete ctrl+a ctrl+v shift+Insert
      ctrl+c Home End Page_Down alt+f alt+h F1)
    storm() { # 60 keys and 30 clicks of any button anywhere in the window found last
      local i list=()
      for ((i = 0; i < 60; i++)); do list+=("${keys[RANDOM % ${#keys[@]}]}"); done
      xdotool windowfocus "$WIN" 2>/dev/null || true
      xdotool key --delay 5 "${list[@]}" 2>/dev/null || true
      for ((i = 0; i < 30; i++)); do
        xdotool mousemove $((WX + RANDOM % WIDTH)) $((WY + RANDOM % HEIGHT)) click $((1 + RANDOM % 3)) 2>/dev/null || true
      done
    }
    big_paste() { # 4 M characters on the clipboard, pasted into Your Name; the storm pastes them again
      command -v xclip >/dev/null || return 1
      head -c 4194304 /dev/zero | tr '\0' x | xclip -selection clipboard -loops 100 &
      pids+=($!)
      click_on txtName && press ctrl+v
    }
    # Ten keys after the paste, then a close request, which comes after them: the program ends only once it
    # has handled them all. Laying the whole paste out again for each key took seconds a key.
    quick_after_paste() {
      [ "$window" = pasted ] || return 0
      big_paste || { echo "SKIP paste: no xclip" && return 0; }
      press Left Left Left Left Left Left Left Left Left Left
      "$x11close" "$WIN"
      expect_exit_code 0
      launch
      draw 7 4 && "$x11close" "$WIN" && wait_window $EXIT_W && big_paste
    }
    for window in main wait result exit about pasted; do
      launch
      case $window in
        main) focus $MAIN ;;
        wait) focus $MAIN && click_on picColor4 ;;
        result) draw 6 9 ;;
        exit) draw 7 4 && "$x11close" "$WIN" && wait_window $EXIT_W ;;
        about) focus $MAIN && press alt+h a && wait_window $ABOUT_W ;;
        pasted) draw 7 4 && "$x11close" "$WIN" && wait_window $EXIT_W && quick_after_paste ;;
      esac
      storm
      shot "storm-$window"
      if kill -0 "$app" 2>/dev/null; then kill -TERM "$app"; fi
      expect_exit_code 0
    done
    ;;

  desktop)
    # One program session on a desktop: each window placed, framed and fixed in size; the main window keeps
    # its place through a reading and Back; nothing stray at the first reading; the desktop's close leads
    # to the exit screen with the keyboard focus on it; Exit ends the program.
    [ -n "$wm" ] || { echo "SKIP: needs a desktop" && exit 77; }
    stays() { # width height: WIN keeps that size after the desktop was asked to resize it
      desktop_resize "$WIN" 900 800
      sleep 0.5 # time for the desktop to act on the request; then the size must be the window's own
      fixed() { geometry "$WIN" && [ "$WIDTH x $HEIGHT" = "$1 x $2" ]; }
      retry 10 fixed "$1" "$2" || fail "window $1 wide resized to $WIDTH x $HEIGHT"
    }
    launch
    focus $MAIN
    main_at="$WX,$WY"
    shot main-window
    press alt+h a # keys reach the main window without a click
    wait_window $ABOUT_W
    press Escape
    wait_gone $ABOUT_W
    focus $MAIN
    click_on picColor4 # a patch: the first reading
    focus $RESULT
    shot result-window
    [ -z "$(windows "$caption" $EXIT_W)" ] || fail "the exit screen came up at the first reading"
    [ "$(windows "$caption" | wc -l)" = 1 ] || fail "windows beside the result window: $(windows "$caption")"
    click_on cmdBack
    wait_gone ${RESULT% *}
    focus $MAIN
    [ "$WX,$WY" = "$main_at" ] || fail "the main window came back at $WX,$WY, not at $main_at"
    stays ${SIZE[frmMain]} # last: some window managers move a window they were asked to resize
    desktop_close "$WIN"
    wait_window $EXIT_W
    shot exit-screen
    stays ${SIZE[frmNagScreen2]}
    focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$WIN" ]; }
    if [ "$wm" = xfwm4 ]; then
      # Known and open: on a busy machine xfwm4 may mark the exit screen active yet leave the keyboard's focus on
      # a window of its own. Noted, and the focus given by hand, so the rest of the session is still checked.
      retry 10 focused || { echo "NOTE: xfwm4 left the keyboard focus on window $(xdotool getwindowfocus)" &&
        xdotool windowfocus --sync "$WIN"; }
    else
      retry 10 focused || fail "the keyboard focus is on window $(xdotool getwindowfocus), not on the exit screen"
    fi
    press Return # no click first: Enter presses Exit where the focus came to rest
    expect_exit_code 0
    ;;

  wm)
    # What only a window manager does: another program keeps the focus and stays below the exit screen;
    # Alt+F4 takes each window down the path of its close control.
    [ -n "$wm" ] || { echo "SKIP: needs a window manager" && exit 77; }
    xmessage -title "Other program" "Another program" &
    pids+=($!)
    launch
    focus $MAIN
    main=$WIN
    wait_window "" "Other program"
    other=$WIN
    activate "$other"
    sleep 1 # a person's pace: the program learns that it lost the focus
    "$x11close" "$main" # closed from outside, as a task bar does
    wait_window $EXIT_W
    shot exit-screen-other-focused
    [ "$(active)" = "$other" ] || fail "the exit screen took the focus from another program"
    above "$WIN" "$other" || fail "the exit screen came up below another program"
    exit_screen=$WIN
    activate "$other"
    above "$exit_screen" "$other" || fail "the exit screen went below the program that took the focus"
    activate "$exit_screen" && press alt+F4
    expect_exit_code 0

    launch
    focus $MAIN
    press alt+F4
    wait_gone ${MAIN% *}
    wait_window $EXIT_W
    kill -0 "$app" 2>/dev/null || fail "Alt+F4 on the main window ended the program"
    activate "$WIN" && press alt+F4
    expect_exit_code 0

    launch
    draw 6 2
    press alt+h a
    wait_window $ABOUT_W
    shot about-over-result
    press alt+F4
    wait_gone $ABOUT_W
    focus $RESULT
    press alt+F4
    wait_gone ${RESULT% *}
    wait_window $EXIT_W
    [ -z "$(windows "$caption" ${MAIN% *})" ] || fail "main window came back"
    activate "$WIN" && press alt+F4
    expect_exit_code 0
    ;;

  *)
    echo "unknown scenario $scenario" >&2
    exit 2
    ;;
esac

[ $failures = 0 ] || { echo "$scenario: $failures failure(s); screenshots in $art" && exit 1; }
echo "$scenario: passed; screenshots in $art"
