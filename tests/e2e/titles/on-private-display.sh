#!/usr/bin/env bash
# Runs a command on an X display of its own (Xvfb), with Qt drawing through X11, so that a
# test can read what a window manager reads from the X server.
# usage: on-private-display.sh <command>...
set -euo pipefail

for tool in Xvfb xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed (Debian packages xvfb and x11-utils)" >&2
    exit 77
  fi
done

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number and tells it.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2
  exit 1
fi
export DISPLAY=":$(cat "$work/display")"
export QT_QPA_PLATFORM=xcb
"$@"
