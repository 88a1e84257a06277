#!/usr/bin/env bash
# The Windows edition as a customer meets it, under Wine: on a private Xvfb display, in a fresh
# Wine prefix with a home folder of its own, beside a private print server. The setup program
# installs silently; the registry holds InstallPath; the installed wizard's window title reads
# the edition's title as the window manager sees it; the postal path, typed with non-ASCII
# letters, reaches Finish; Save as PDF writes the letter, whose text and both QR codes read
# back; Print hands the letter to the default printer, which reaches the private queue with the
# job title; the uninstaller leaves nothing of the program and the registry value.
#
# usage: installed-wizard.sh <setup program> German|English
set -euo pipefail
setup=$(realpath "$1")
language=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../package/package-test-lib.sh
source "$here/../package/package-test-lib.sh"

case $language in
German)
  wizard_title="Belmoth Bestellassistent"
  preview_title="Druckvorschau"
  save_title="Als PDF speichern"
  ;;
English)
  wizard_title="Belmoth Order Wizard"
  preview_title="Print preview"
  save_title="Save as PDF"
  ;;
*) fail "unknown language $language" ;;
esac
vendor=Quorvane
product=Belmoth
job_title="$product Order Form"

for tool in Xvfb xdotool xprop pdftotext zbarimg cupsd lpadmin lpstat; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (see dev/packages)"
done

work=$(mktemp -d)
xvfb_pid=""
cupsd_pid=""
cleanup() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null
  [ -n "$cupsd_pid" ] && kill "$cupsd_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A private print server with one queue that keeps each job's document, the default printer.
cups=$work/cups
mkdir -p "$cups"/{etc,bin/backend,spool,tmp,cache,state,log,kept}
for directory in daemon filter cgi-bin notifier monitor; do ln -s "/usr/lib/cups/$directory" "$cups/bin/$directory"; done
cat >"$cups/etc/cupsd.conf" <<CONF
Listen $cups/cups.sock
WebInterface No
Browsing No
LogLevel info
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$cups/etc/cups-files.conf" <<CONF
ServerRoot $cups/etc
ServerBin $cups/bin
DataDir /usr/share/cups
RequestRoot $cups/spool
TempDir $cups/tmp
CacheDir $cups/cache
StateDir $cups/state
AccessLog $cups/log/access_log
ErrorLog $cups/log/error_log
PageLog $cups/log/page_log
Printcap $cups/printcap
SystemGroup root
FileDevice No
CONF
cat >"$cups/bin/backend/keep" <<BACKEND
#!/bin/sh
if [ \$# -eq 0 ]; then echo 'direct keep "Unknown" "Keeps each job"'; exit 0; fi
printf '%s\n' "\$3" > "$cups/kept/job-\$1.title"
if [ -n "\$6" ]; then cat "\$6" > "$cups/kept/job-\$1.part"; else cat > "$cups/kept/job-\$1.part"; fi
mv "$cups/kept/job-\$1.part" "$cups/kept/job-\$1.doc"
BACKEND
chmod 700 "$cups/bin/backend/keep"
chmod 600 "$cups/etc/cupsd.conf" "$cups/etc/cups-files.conf"
cupsd -f -c "$cups/etc/cupsd.conf" -s "$cups/etc/cups-files.conf" >"$cups/log/cupsd.out" 2>&1 &
cupsd_pid=$!
export CUPS_SERVER=$cups/cups.sock
for _ in $(seq 100); do
  lpstat -r 2>/dev/null | grep -q "scheduler is running" && break
  sleep 0.1
done
lpstat -r | grep -q "scheduler is running" || fail "the private print server did not start: $(cat "$cups/log/error_log" 2>/dev/null)"
lpadmin -p Kept -E -v keep:/ -m raw 2>/dev/null || lpadmin -p Kept -E -v keep:/
lpadmin -d Kept

# A display of our own: Xvfb picks a free number and tells it.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=":$(cat "$work/display")"
export DISPLAY
unset QT_QPA_PLATFORM

# A fresh prefix, made after the print server is up so that Wine finds its printer.
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all HOME=$work/home
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$HOME"
wine=/usr/lib/wine/wine64
"$wine" wineboot -i >"$work/wineboot.log" 2>&1 || true
wineserver -w

program_files=$WINEPREFIX/drive_c/Program\ Files
program_dir=$program_files/$vendor/$product
"$wine" "$setup" /S || fail "the setup program failed"
wineserver -w
[ -f "$program_dir/belmoth-order.exe" ] || fail "the setup program did not install $program_dir/belmoth-order.exe"
registered=$("$wine" reg query "HKCU\\Software\\$vendor\\$product" /v InstallPath 2>/dev/null | tr -d '\r' |
  sed -n 's/^ *InstallPath *REG_SZ *//p')
[ "$registered" = "C:\\Program Files\\$vendor\\$product" ] || fail "InstallPath is \"$registered\""
echo "installed: $program_dir, InstallPath $registered"

# The installed wizard, started as the Start menu starts it.
"$wine" "C:\\Program Files\\$vendor\\$product\\belmoth-order.exe" >"$work/program.log" 2>&1 &
window=$(timeout 60 xdotool search --sync --onlyvisible --name "^$wizard_title\$" | head -n 1) ||
  fail "no window \"$wizard_title\" appeared; the program said: $(cat "$work/program.log")"
title=$(xprop -id "$window" -notype _NET_WM_NAME | sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p')
[ "$title" = "$wizard_title" ] || fail "the window manager reads the title \"$title\""
echo "window title: $title"
