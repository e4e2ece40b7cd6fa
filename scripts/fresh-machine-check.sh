#!/usr/bin/env bash
# What a newcomer meets: a fresh minimal Debian 12 root, the project cloned into /root there, and the README's
# commands run as root in it: the test command, then the package lines, then the package's autopkgtest.
# Too slow for every CI run (half an hour and more); run it by hand, as root, before changing the set-up.
#   scripts/fresh-machine-check.sh [ROOT_DIR]     ROOT_DIR is made anew (default: a folder in /var/tmp)
# Needs mmdebstrap and git on this machine, and the Debian mirror. A log goes to ROOT_DIR.log.
set -euo pipefail
[ "$(id -u)" = 0 ] || { echo "run it as root: it makes a Debian root and chroots into it" >&2; exit 2; }

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
root=${1:-/var/tmp/tintwise-fresh}
log=$root.log
for tool in mmdebstrap git; do
  command -v "$tool" >/dev/null || { echo "needs $tool: apt-get install $tool" >&2; exit 2; }
done

mounts=()
cleanup() {
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount -l "${mounts[i]}" 2>/dev/null || true; done
}
trap cleanup EXIT
bind() { # what: the host's folder of that name inside the root
  mount --rbind "/$1" "$root/$1" && mount --make-rslave "$root/$1" && mounts+=("$root/$1")
}

started=$SECONDS
stamp() { echo "[$((SECONDS - started)) s] $*" | tee -a "$log"; }
: >"$log"

rm -rf "$root"
stamp "mmdebstrap --variant=important bookworm"
mmdebstrap --quiet --variant=important bookworm "$root" >>"$log" 2>&1
stamp "$(chroot "$root" dpkg-query -W | wc -l) packages in the fresh root"

mount -t proc proc "$root/proc" && mounts+=("$root/proc")
bind sys
bind dev
mount -t tmpfs tmpfs "$root/tmp" && mounts+=("$root/tmp")
cp /etc/resolv.conf "$root/etc/resolv.conf"

# The committed tree, as a clone gives it.
git clone -q "$repo" "$root/root/tintwise"
stamp "cloned $(git -C "$root/root/tintwise" rev-parse --short HEAD) into /root/tintwise"

inside() { # command: runs as root inside, in a login-like environment, from the clone
  chroot "$root" env -i HOME=/root USER=root LOGNAME=root TERM=dumb LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin bash -c "cd /root/tintwise && $1"
}

status=0
stamp "bash scripts/setup.sh test"
inside 'bash scripts/setup.sh test' >>"$log" 2>&1 || status=1
stamp "test command: $([ $status = 0 ] && echo passed || echo FAILED)"
grep -E '^(plain|sanitizer) pass:' "$log" | tee -a "$log.summary" || true

# The README's package lines, exactly as written there.
lines=$(awk '/^## Installing it as a desktop application/ {on = 1} on && /^```sh$/ {code = 1; next} code && /^```$/ {exit}
  code {print}' "$repo/README.md")
stamp "the README's package lines:"$'\n'"$lines"
if inside "set -e; $lines" >>"$log" 2>&1; then stamp "package lines: passed"; else stamp "package lines: FAILED" && status=1; fi

stamp "autopkgtest"
inside 'DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends autopkgtest >/dev/null &&
  autopkgtest ../zorvel-tintwise_1.25_*.deb . -- null' >"$root.autopkgtest.log" 2>&1 || status=1
cat "$root.autopkgtest.log" >>"$log"
tail -n 3 "$root.autopkgtest.log"
stamp "done: $([ $status = 0 ] && echo passed || echo FAILED); the whole log is $log"
exit $status
