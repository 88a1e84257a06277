#!/usr/bin/env bash
# The program ends normally on SIGTERM, SIGINT and SIGHUP: with the preview of a postal order
# open and the letter in the private temporary folder (the cache folder is open to others, so
# it is not used), each signal ends the program with status 0 and the folder is gone.
#
# usage: ends-on-signal.sh <build directory> <the program>
set -euo pipefail
program=$2
here=$(cd "$(dirname "$0")/../package" && pwd)
# shellcheck source=../package/package-test-lib.sh
source "$here/package-test-lib.sh"
load_product_names "$1"

for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is not installed (Debian packages xvfb and xdotool)" >&2
    exit 77
  fi
done

work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/shared-cache" "$work/tmp"
chmod 777 "$work/shared-cache"

for signal in TERM INT HUP; do
  HOME="$work/home" XDG_CACHE_HOME="$work/shared-cache" TMPDIR="$work/tmp" END_WITH_SIGNAL=$signal \
    "$here/drive-postal-order.sh" "$language" "$edition_product_name" "$work/tmp" "$program"
  leftovers=$(find "$work/tmp" -mindepth 1)
  [ -z "$leftovers" ] || fail "SIG$signal left behind: $leftovers"
  [ -z "$(find "$work/shared-cache" -mindepth 1)" ] || fail "the letter went into a cache folder open to others"
done
echo "every termination signal removed the letter's folder: passed"
