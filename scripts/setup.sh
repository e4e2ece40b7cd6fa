#!/usr/bin/env bash
# Sets up a Debian machine for Zorvel Tintwise and builds it.
#   scripts/setup.sh run    install what is missing, build, start the program
#   scripts/setup.sh test   install what is missing, build, run every test, then all again under sanitizers
# Safe to run again: it installs only missing packages and rebuilds only what changed.
set -euo pipefail

mode=${1:-}
case "$mode" in
  run|test) ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build"

# What the build needs is debian/control's Build-Depends (the package's own tests included), so the package
# and this script cannot drift apart. Below: what runs the program, what the README's package lines use,
# and what the other tests use beyond the build.
runtime_packages=(qt6-qpa-plugins fonts-dejavu-core fonts-liberation2 xvfb xauth) # xvfb-run: the hint without a display
runtime_packages+=(git sudo) # the README's package lines
test_packages=(xdotool xclip imagemagick x11-utils libx11-dev libxfixes-dev clang-format desktop-file-utils appstream)
test_packages+=(dbus-daemon at-spi2-core) # a bus for screen readers, so the accessibility test can listen
# A real screen reader, speaking through espeak-ng to a null sound device; procps has pgrep.
test_packages+=(orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng procps)
test_packages+=(lintian devscripts man-db mandoc) # the package test: lintian, hardening-check, lexgrog, mandoc
test_packages+=(clang libfuzzer-14-dev libclang-rt-14-dev) # the fuzzers, and their sanitizers
test_packages+=(openbox) # a real window manager for the end-to-end scenarios
# The desktops people run, started headless by the tests: GNOME's, KDE's (with the title bars of its own
# style) and Xfce's window managers, sway; wmctrl asks any of them to close or resize, xhost opens sway's
# XWayland to the tests.
test_packages+=(mutter kwin-x11 kwin-wayland kwin-style-breeze xfwm4 sway wmctrl x11-xserver-utils)
test_packages+=(weston xwayland qt6-wayland) # a Wayland desktop without a screen, with and without XWayland

packages=("${runtime_packages[@]}")
[ "$mode" = test ] && packages+=("${test_packages[@]}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# dpkg-checkbuilddeps also wants build-essential, which the package build itself needs.
build_deps_met() { command -v dpkg-checkbuilddeps >/dev/null && (cd "$root" && dpkg-checkbuilddeps 2>/dev/null); }
if [ ${#missing[@]} -gt 0 ] || ! build_deps_met; then
  sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -qq --no-install-recommends)
  echo "Installing what the build needs${missing[*]:+, and: ${missing[*]}}"
  "${apt[@]}" update
  "${apt[@]}" build-dep "$root" >/dev/null
  [ ${#missing[@]} -eq 0 ] || "${apt[@]}" install "${missing[@]}" >/dev/null
fi

jobs=$(nproc 2>/dev/null || echo 2)
if [ "$mode" = run ]; then
  cmake -S "$root" -B "$build" -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$build" -j "$jobs"
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found. Built $build/ZorvelFreeTintwise; on a machine without a display run: xvfb-run -a $build/ZorvelFreeTintwise" >&2
    exit 1
  fi
  exec "$build/ZorvelFreeTintwise"
fi

# Both passes always run, so one failing pass cannot hide the other's result.
pass() { # name build-dir cmake-options... -- ctest-options...
  local name=$1 dir=$2 configure=() started=$SECONDS rc=0
  shift 2
  while [ "$1" != -- ]; do configure+=("$1") && shift; done
  shift
  {
    cmake -S "$root" -B "$dir" -DBUILD_TESTING=ON "${configure[@]}" >/dev/null &&
      cmake --build "$dir" -j "$jobs" &&
      (cd "$dir" && ctest --output-on-failure -j "$jobs" "$@" | tee "$dir/ctest.log")
  } || rc=1
  local summary
  summary=$(grep -E '^[0-9]+% tests passed' "$dir/ctest.log" 2>/dev/null | tail -n 1)
  summaries+=("$name pass: ${summary:-did not run its tests}, $((SECONDS - started)) s$([ $rc = 0 ] || echo ', FAILED')")
  return $rc
}
summaries=()
status=0
rm -f "$build/ctest.log" "$root/build-asan/ctest.log"
pass plain "$build" -DTINTWISE_BENCHMARKS=ON -- || status=1 # the benchmarks built too, so they keep compiling
# Everything again under AddressSanitizer and UndefinedBehaviorSanitizer, leaks included.
pass sanitizer "$root/build-asan" -DTINTWISE_SANITIZE=ON -- -E '^(format_check|package_test)$' || status=1
printf '%s\n' "${summaries[@]}"
exit $status
