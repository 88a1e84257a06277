# shellcheck shell=bash
# Shared by the package tests; sourced, not run.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The names of a build's packages, commands and folders, which follow its vendor file, as
# shell variables (order_command, customer_package, packaged_program_dir, app_id, ...: see
# cmake/PackagingNamesFile.cmake).
load_product_names() {
  local names=$1/packaging/product-names.sh
  [ -f "$names" ] || fail "no $names: configure the build first"
  # shellcheck source=/dev/null
  source "$names"
}

# The pattern of the filled letters' names for an edition's language: each Finish writes a
# letter of its own.
letter_pattern() {
  case $1 in
  German) echo 'ofde.*.tmp' ;;
  English) echo 'ofeng.*.tmp' ;;
  *) fail "unknown language $1" ;;
  esac
}
