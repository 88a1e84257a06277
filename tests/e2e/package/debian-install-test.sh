#!/usr/bin/env bash
# Installs the customer's Debian package into a fresh Debian 12 root, orders by post there as an
# ordinary user for whom the program directory is read-only, then purges the package and checks
# that nothing of it is left.
#
# usage: debian-install-test.sh <build directory>
#
# Needs root (debootstrap, chroot) and the Debian mirror. The base root is made once under
# <build directory>/package-test and reused; each run installs into a fresh copy of it. The
# mirror is the one this machine's apt uses, or BELMOTH_DEBIAN_MIRROR.
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=package-test-lib.sh
source "$here/package-test-lib.sh"
load_product_names "$build"
program_dir=$packaged_program_dir
skipped=77

if [ "$(id -u)" -ne 0 ]; then
  echo "the install test needs root for debootstrap and chroot: skipped"
  exit $skipped
fi
for tool in debootstrap cpack chroot; do
  command -v "$tool" >/dev/null || {
    echo "the install test needs $tool: skipped"
    exit $skipped
  }
done

package=$customer_package

cache=$build/package-test
base=$cache/debian-12
root=$cache/root
customer=customer
mkdir -p "$cache"

# The first Debian archive this machine's apt reads, in either of apt's source formats.
host_mirror() {
  local sources=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
  { grep -hsE '^URIs:' "${sources[@]}" || true; grep -hsE '^deb ' "${sources[@]}" || true; } |
    grep -oE '(https?|file):/+[^ ]+' | grep -v security | head -n 1
}

mounted=()
mount_proc() {
  mount -t proc proc "$1/proc"
  mounted+=("$1/proc")
}
unmount_all() {
  local index
  for ((index = ${#mounted[@]} - 1; index >= 0; index--)); do
    umount -l "${mounted[index]}" 2>/dev/null || true
  done
  mounted=()
}
trap unmount_all EXIT

in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"; }

# Removes a root only after its mounts are gone, and never crosses into another file system.
remove_root() {
  if grep -q " $1/" /proc/mounts; then
    fail "$1 still has mounts"
  fi
  rm -rf --one-file-system "$1"
}

make_base() {
  local mirror=${BELMOTH_DEBIAN_MIRROR:-$(host_mirror)}
  [ -n "$mirror" ] || fail "no Debian mirror known; set BELMOTH_DEBIAN_MIRROR"
  echo "== making the Debian 12 base root from $mirror (once)"
  remove_root "$base"
  debootstrap --variant=minbase bookworm "$base" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
    fail "debootstrap failed; see $cache/debootstrap.log"
  # The test's own tools: a display and a mouse and keyboard to drive it.
  cp /etc/resolv.conf "$base/etc/resolv.conf"
  mount_proc "$base"
  chroot "$base" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive \
    sh -c 'apt-get update && apt-get install -y --no-install-recommends xvfb xdotool && apt-get clean' \
    >"$cache/base-tools.log" 2>&1 || fail "installing the test tools failed; see $cache/base-tools.log"
  unmount_all
  touch "$base/.complete"
}

echo "== building the packages"
(cd "$build" && cpack -G DEB) >"$cache/cpack.log" 2>&1 || fail "cpack failed; see $cache/cpack.log"
deb=$(find "$build/packages" -maxdepth 1 -name "${package}_*.deb" | head -n 1)
[ -n "$deb" ] || fail "no package $package in $build/packages"
echo "package: $(basename "$deb")"

[ -e "$base/.complete" ] || make_base
echo "== a fresh root"
remove_root "$root"
cp -a "$base" "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount_proc "$root"
in_root useradd --create-home --shell /bin/bash "$customer"
install -d -m 1777 "$root/tmp/.X11-unix"

echo "== installing $package with apt"
cp "$deb" "$root/tmp/"
in_root apt-get update >"$cache/install.log" 2>&1
in_root apt-get install -y --no-install-recommends "/tmp/$(basename "$deb")" >>"$cache/install.log" 2>&1 ||
  fail "apt could not install the package; see $cache/install.log"
rm "$root/tmp/$(basename "$deb")"
in_root dpkg -L "$package" >"$cache/package-files.txt"

[ -x "$root$program_dir/$order_command" ] || fail "no program in $program_dir"
[ "$(in_root readlink -f "/usr/bin/$order_command")" = "$program_dir/$order_command" ] ||
  fail "$order_command on the PATH does not lead to the program in $program_dir"
grep -qxF "Exec=$order_command" "$root/usr/share/applications/$app_id.desktop" || fail "no menu entry"
if in_root runuser -u "$customer" -- test -w "$program_dir"; then
  fail "the program directory is writable for $customer"
fi

echo "== ordering by post as $customer"
listing() { (cd "$root$program_dir" && find . -printf '%p %s %T@\n' | sort); }
listing >"$cache/program-dir-before.txt"
install -d -m 755 "$root/tmp/driver"
install -m 755 "$here/drive-postal-order.sh" "$here/package-test-lib.sh" "$root/tmp/driver/"
in_root runuser -u "$customer" -- env HOME="/home/$customer" \
  bash /tmp/driver/drive-postal-order.sh "$language" "$edition_product_name" \
  "/home/$customer/.cache/$vendor_short_name/$edition_product_name" "$order_command" ||
  fail "the postal order as $customer failed"
listing >"$cache/program-dir-after.txt"
cmp -s "$cache/program-dir-before.txt" "$cache/program-dir-after.txt" || fail "the program directory changed"

echo "== purging $package"
in_root apt-get remove --purge -y "$package" >"$cache/purge.log" 2>&1 || fail "purge failed; see $cache/purge.log"
status=$(in_root dpkg-query -W -f="\${Status}" "$package" 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = "unknown ok not-installed" ] || fail "dpkg still knows $package: $status"
left=()
while read -r path; do
  [ "$path" = "/." ] && continue
  [ -e "$root$path" ] || [ -L "$root$path" ] || continue
  # A directory stays when other packages own it too.
  if [ -d "$root$path" ] && [ ! -L "$root$path" ] && in_root dpkg-query -S "$path" >/dev/null 2>&1; then
    continue
  fi
  left+=("$path")
done <"$cache/package-files.txt"
[ ${#left[@]} -eq 0 ] || fail "left after purge: ${left[*]}"
stray=$(cd "$root" && find . -xdev -iname "*$short_name-*" -not -path "./home/$customer/*" -not -path './proc/*')
[ -z "$stray" ] || fail "left after purge: $stray"

unmount_all
remove_root "$root"
echo "install, postal order and purge of $package in Debian 12: passed"
