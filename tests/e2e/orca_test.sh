#!/usr/bin/env bash
# A whole reading by keyboard alone while the Orca screen reader listens: each step waits for the words a
# blind user needs to hear.
#   orca_test.sh BUILD_DIR SOURCE_DIR
# What Orca said at each step is kept in BUILD_DIR/e2e-artifacts/orca/speech.txt, its debug log beside it.
set -uo pipefail

build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
program=$build/ZorvelFreeTintwise

# Orca refuses to start beside another Orca of the same user: in a private process namespace it sees none of
# them. Everything started there ends with it. A user without root takes a user namespace along.
if [ -z "${TINTWISE_ORCA_NAMESPACE:-}" ]; then
  for namespace in "--pid --fork --mount-proc" "--user --map-root-user --pid --fork --mount-proc"; do
    # shellcheck disable=SC2086 # the options are words
    unshare $namespace true 2>/dev/null &&
      TINTWISE_ORCA_NAMESPACE=1 exec unshare $namespace --kill-child bash "$0" "$@"
  done
fi

source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"
requires Xvfb xdotool orca speech-dispatcher dbus-daemon script
launcher=
for dir in /usr/libexec /usr/libexec/at-spi2-core /usr/lib/at-spi2-core; do
  [ -x "$dir/at-spi-bus-launcher" ] && launcher=$dir/at-spi-bus-launcher && break
done
[ -n "$launcher" ] || { echo "SKIP: at-spi-bus-launcher is not installed (at-spi2-core)"; exit 77; }
[ -x /usr/lib/speech-dispatcher-modules/sd_espeak-ng ] ||
  { echo "SKIP: speech-dispatcher-espeak-ng is not installed"; exit 77; }
pgrep -u "$(id -u)" -x orca >/dev/null && { echo "SKIP: another Orca of this user is running"; exit 77; }

scratch "$build/e2e-artifacts/orca"
read_places "$build"
MAIN_W=${SIZE[frmMain]% *} RESULT_W=${SIZE[frmDisplay]% *} EXIT_W=${SIZE[frmNagScreen2]% *}
silent_browser
home=$work/home
mkdir -p "$home/.local/share" "$home/.cache" "$work/run" && chmod 700 "$work/run"
# Speech goes to no sound card: without a sink the speech module blocks and Orca falls silent.
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$home/.asoundrc"
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache
export XDG_RUNTIME_DIR=$work/run TMPDIR=$work PATH="$work/bin:$PATH"
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS WAYLAND_DISPLAY SPEECHD_ADDRESS SESSION_MANAGER

start_xvfb 1280x1024
exec 4< <(exec dbus-daemon --session --nofork --nopidfile --print-address=1)
pids+=($!)
read -r -t 15 DBUS_SESSION_BUS_ADDRESS <&4 || { echo "no session bus"; exit 1; }
export DBUS_SESSION_BUS_ADDRESS
"$launcher" --launch-immediately >"$art/at-spi.log" 2>&1 &
pids+=($!)

# The system's speech settings with the espeak-ng module on ALSA, which the .asoundrc silences.
cp -r /etc/speech-dispatcher "$work/speechd"
printf '\nAudioOutputMethod "alsa"\nDefaultModule espeak-ng\n' >>"$work/speechd/speechd.conf"
speech-dispatcher -s -t 0 -C "$work/speechd" -L "$work" >"$art/speechd.log" 2>&1 &
pids+=($!)
retry 15 test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" || { echo "speech-dispatcher did not start"; exit 1; }

# Orca writes its log through a buffer, except to a terminal: a private one shows each utterance at once.
log=$art/orca-debug.txt
script -qfec "orca --debug-file=/dev/tty" "$log" >/dev/null 2>&1 </dev/null &
pids+=($!)
retry 30 grep -aq "SPEECH OUTPUT" "$log" 2>/dev/null || { echo "Orca did not speak"; exit 1; }

env QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$art/app.log" 2>&1 &
app=$!
pids+=("$app")

# The reading's colours and texts, and the exit screen's messages, as the program has them.
names=("Red" "Pink" "Purple" "Light Blue" "Dark Blue" "Turquoise" "Green" "Olive Green" "Orange" "Yellow" "Gold"
  "Peach" "Grey" "Brown" "White" "Black")
words() { tr -c '[:alnum:]\n' ' ' | tr '[:upper:]' '[:lower:]' | tr -s ' ' | sed 's/^ //; s/ $//'; } # as spoken
opening() { head -c 2000 "$1" | words | cut -d' ' -f1-8; }                   # its first words

transcript=$art/speech.txt
: >"$transcript"
mark=0 title=start
spoken() { # the utterances since the step began, without their voices
  tail -n +$((mark + 1)) "$log" | grep -aF "SPEECH OUTPUT: '" | tr -d '\r' | sed -E "s/^.*SPEECH OUTPUT: '//; s/' ?\{.*$//; s/'$//"
}
step() { # title: what Orca says from here on belongs to this step
  { echo "== $title"; spoken; } >>"$transcript"
  mark=$(wc -l <"$log") title=$1
}
has() { spoken | words | grep -qwF -- "$(words <<<"$1")"; }
heard() { # seconds words...: waits until Orca has said all the words in this step
  local seconds=$1 w
  shift
  for w; do retry "$seconds" has "$w" || { fail "$title: Orca did not say '$w'" && return 1; }; done
}
colour_heard() { # what: a colour name and its interpretation's first words, said in this step; sets colour
  local i
  check() {
    for i in "${!names[@]}"; do
      has "${names[i]}" && has "$(opening "$(printf '%s/assets/catalogue/colour%02d.txt' "$source_dir" "$i")")" &&
        colour=${names[i]} && return 0
    done
    return 1
  }
  retry 20 check || fail "$title: no colour with its interpretation said for $1"
}
window_up() { # width: a visible window of the program so wide
  local id
  for id in $(xdotool search --onlyvisible --name "^Zorvel Tintwise v1.25\$" 2>/dev/null); do
    [ "$(xdotool getwindowgeometry "$id" | awk '/Geometry/ {split($2, g, "x"); print g[1]}')" = "$1" ] &&
      WIN=$id && return 0
  done
  return 1
}
focus_window() { retry 20 window_up "$1" || { fail "no window $1 wide"; return 1; }; xdotool windowfocus --sync "$WIN"; }
press() { xdotool key --delay 150 "$@"; }

step "main window"
focus_window $MAIN_W
heard 20 "Exit"

step "number chooser, Down x6"
press shift+Tab
heard 10 "combo box"
press Down Down Down Down Down Down
heard 10 "7"

step "patch"
press shift+Tab
heard 10 "${names[4]}"
press space
heard 10 "Please Wait"

step "result window comes up"
focus_window $RESULT_W
colour_heard "the colour of the day"

step "Tab in the result window"
press Tab Tab
heard 10 "Next"
mark=$(wc -l <"$log")
press Tab
# Back, Exit and the Next of the panel in front: the next Tab comes round to Back.
heard 10 "Back" && has "About Your" && fail "$title: a control of a covered panel took the focus"

step "Next"
press shift+Tab
heard 10 "Next"
mark=$(wc -l <"$log")
press space
heard 10 "Please Wait"
colour_heard "the problem colour"

step "Next again"
press space
heard 10 "Please Wait"
colour_heard "the solution colour"

step "Show All by Esc"
press Escape
heard 10 "About Your Color" "About Your Problem Color" "About Your Solution Color"

step "Back"
press alt+b
focus_window $MAIN_W
heard 10 "${names[4]}" # the focus is back on the patch chosen

step "Alt+H, Esc, Esc"
press alt+h
heard 10 "Help"
press Escape Escape
sleep 1 # what the window does with a key is seen at once: the exit screen would be up
window_up $EXIT_W && fail "$title: the exit screen came up"
window_up $MAIN_W || fail "$title: the main window went"

step "Esc on the window, exit screen comes up"
press Escape
focus_window $EXIT_W
messages=()
for i in 0 1 2 3; do messages+=("$(opening "$source_dir/assets/exit/support$i.txt")"); done
said_a_message() { has "${messages[0]}" || has "${messages[1]}" || has "${messages[2]}" || has "${messages[3]}"; }
retry 20 said_a_message || fail "$title: no support message said"

step "Tab through Refer-A-Friend"
press Tab Tab # past the forum check box
heard 10 "Your name"
for field in "Refer A Friend Now" "Your e-mail address" "Friend's e-mail address" "Friend's name" "Your message"; do
  press Tab
  heard 10 "$field"
done
step end

[ "$failures" = 0 ] && echo "PASS: Orca said what each step needs" || echo "$failures failures"
[ "$failures" = 0 ]
