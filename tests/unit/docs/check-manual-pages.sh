#!/usr/bin/env bash
# Renders each manual page as lintian does and fails on any warning of the formatter, and on a
# placeholder that was left unfilled. Prints one line per fault, naming the page.
set -uo pipefail
status=0
for page in "$@"; do
  if [[ ! -f $page ]]; then
    echo "$page: no such manual page"
    status=1
    continue
  fi
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  if [[ $? -ne 0 || -n $warnings ]]; then
    while IFS= read -r line; do echo "$page: $line"; done <<<"${warnings:-man failed}"
    status=1
  fi
  if unfilled=$(grep -n -o '@[A-Z_]*@' "$page"); then
    while IFS= read -r line; do echo "$page: unfilled placeholder $line"; done <<<"$unfilled"
    status=1
  fi
done
exit $status
