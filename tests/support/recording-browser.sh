#!/bin/sh
# Stands in for the customer's web browser: appends each call to the file named by
# RECORDING_BROWSER_LOG as the number of arguments and then the arguments, each ended by a
# NUL byte, so that line breaks and any other byte in an address come through as sent.
# Two starts in quick succession run side by side: the lock keeps their records whole.
exec 9>>"$RECORDING_BROWSER_LOG"
flock 9
printf '%s\000' "$#" "$@" >&9
