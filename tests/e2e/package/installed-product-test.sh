#!/usr/bin/env bash
# Installs the build's components into a staging prefix, as `cmake --install` does for a customer
# or a vendor, and checks the installed product.
#
# usage: installed-product-test.sh <build directory> layout|postal-order
#   layout        the customer's files and nothing else, the PATH link, the menu entry and its
#                 icons; the vendor's affiliate tool only in its own component
#   postal-order  the installed program, started through the PATH link with its program
#                 directory read-only, orders by post and writes the letter to the user's cache
set -euo pipefail
build=$(cd "$1" && pwd)
check=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=package-test-lib.sh
source "$here/package-test-lib.sh"
load_product_names "$build"
program_dir=usr/$install_program_dir
package=$customer_package

work=$(mktemp -d)
cleanup() {
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A plain install is the customer's; the vendor's tool comes only with its own component.
install_component() {
  local component=()
  [ "$1" = customer ] || component=(--component "$1")
  cmake --install "$build" --prefix "$work/$1/usr" "${component[@]}" >"$work/$1.log" 2>&1 ||
    fail "installing the $1 files failed: $(cat "$work/$1.log")"
}

files_of() { (cd "$work/$1" && find . \( -type f -o -type l \) -printf '%P\n' | sort); }

check_layout() {
  install_component customer
  install_component vendor
  local expected
  expected=$(
    {
      printf '%s\n' "usr/bin/$order_command" "$program_dir/$order_command" "$program_dir/ofde.rtf" "$program_dir/ofeng.rtf" \
        "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml" \
        "usr/share/doc/$package/copyright" "usr/share/doc/$package/changelog.Debian.gz" \
        "usr/share/man/man1/$order_command.1.gz" "usr/share/lintian/overrides/$package" \
        "usr/share/icons/hicolor/scalable/apps/$order_command.svg"
      for size in 16 32 48 64 128 256; do
        echo "usr/share/icons/hicolor/${size}x${size}/apps/$order_command.png"
      done
    } | sort
  )
  [ "$(files_of customer)" = "$expected" ] ||
    fail "the customer's files differ: $(diff <(echo "$expected") <(files_of customer) || true)"
  local vendor_files
  vendor_files=$(printf '%s\n' "usr/bin/$affiliate_command" "usr/bin/$intake_command" \
    "usr/share/doc/$vendor_package/changelog.Debian.gz" "usr/share/doc/$vendor_package/copyright" \
    "usr/share/lintian/overrides/$vendor_package" "usr/share/man/man1/$affiliate_command.1.gz" \
    "usr/share/man/man1/$intake_command.1.gz" \
    "usr/share/$intake_command/"{credit-note,order-mail,post-letter,reminder-first,reminder-second}-{de,en}.txt | sort)
  [ "$(files_of vendor)" = "$vendor_files" ] || fail "the vendor's files differ: $(files_of vendor)"

  local stage=$work/customer
  [ -L "$stage/usr/bin/$order_command" ] || fail "$order_command on the PATH is not a link"
  [ "$(readlink -f "$stage/usr/bin/$order_command")" = "$stage/$program_dir/$order_command" ] ||
    fail "the PATH link does not lead to the program"
  [ -x "$stage/$program_dir/$order_command" ] || fail "the program is not executable"

  local entry=$stage/usr/share/applications/$app_id.desktop
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "the menu entry is not valid"
  fi
  for line in "Exec=$order_command" "Icon=$order_command" "StartupWMClass=$order_command" 'Categories=Office;' \
    "Name=Order $product_name_english" "Name[de]=$product_name_german bestellen"; do
    grep -qxF "$line" "$entry" || fail "the menu entry lacks $line"
  done
  for key in 'Comment' 'Comment\[de\]'; do
    grep -q "^$key=" "$entry" || fail "the menu entry lacks $key"
  done

  # Each icon has the size of the folder it is in.
  for size in 16 32 48 64 128 256; do
    local icon=$stage/usr/share/icons/hicolor/${size}x${size}/apps/$order_command.png
    local header
    header=$(od -An -tx1 -j12 -N12 "$icon" | tr -d ' \n')
    [ "$header" = "49484452$(printf '%08x%08x' "$size" "$size")" ] || fail "icon $icon is not a ${size}x${size} PNG"
  done
  # Compressed as Debian wants it, without a name or time stamp that would make two builds differ.
  local compressed
  for compressed in "$stage/usr/share/man/man1/$order_command.1.gz" "$stage/usr/share/doc/$package/changelog.Debian.gz" \
    "$work/vendor/usr/share/man/man1/$affiliate_command.1.gz"; do
    gzip -t "$compressed" || fail "$compressed is not a gzip file"
    [ "$(od -An -tx1 -j3 -N5 "$compressed" | tr -d ' \n')" = 0000000000 ] ||
      fail "$compressed carries a file name or time stamp"
  done
  echo "installed layout of $package: passed"
}

check_postal_order() {
  install_component customer
  local stage=$work/customer
  chmod -R a-w "$stage/$program_dir"
  listing() { (cd "$stage/$program_dir" && find . -printf '%p %s %T@ %M\n' | sort); }
  local before
  before=$(listing)
  mkdir -p "$work/home"
  env -u XDG_CACHE_HOME HOME="$work/home" "$here/drive-postal-order.sh" "$language" "$edition_product_name" \
    "$work/home/.cache/$vendor_short_name/$edition_product_name" "$stage/usr/bin/$order_command"
  [ "$(listing)" = "$before" ] || fail "the program wrote into its program directory"
  echo "postal order with the installed $package: passed"
}

case $check in
layout) check_layout ;;
postal-order) check_postal_order ;;
*) fail "unknown check $check" ;;
esac
