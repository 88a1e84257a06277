# shellcheck shell=bash
# Shared by the package tests; sourced, not run.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A build setting from a build directory's CMake cache.
cache_value() {
  sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"
}

# The customer's package name as the build's CPack configuration has it (it depends on the edition).
customer_package_name() {
  sed -n 's/^set(CPACK_DEBIAN_CUSTOMER_PACKAGE_NAME "\(.*\)")$/\1/p' "$1/CPackConfig.cmake"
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
