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
  confirm_key="alt+j"
  ;;
English)
  wizard_title="Belmoth Order Wizard"
  preview_title="Print preview"
  save_title="Save as PDF"
  confirm_key="alt+y"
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
program_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name "^$wizard_title\$" | head -n 1) ||
  fail "no window \"$wizard_title\" appeared; the program said: $(cat "$work/program.log")"
title=$(xprop -id "$window" -notype _NET_WM_NAME | sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p')
[ "$title" = "$wizard_title" ] || fail "the window manager reads the title \"$title\""
echo "window title: $title"

# The postal path as a customer takes it, by mouse and keyboard, in the window's fixed layout
# (the same as on Linux). The name carries a letter beyond ASCII; xdotool types one such letter
# reliably into a Wine window.
click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.4
}
first_name="J\u00fcrgen"
first_name=$(printf "$first_name")
last_name="Lindqvist"
email="jl@example.org"
click "$window" 30 146 # postal mail
click "$window" 160 310
click "$window" 160 310
click "$window" 160 310 # the address page
# A letter outside the keyboard's map is typed through a key xdotool maps for it on the fly;
# Wine reads the new map a moment later, so each field gets time before and after.
type_into() {
  click "$window" "$1" "$2"
  sleep 0.6
  xdotool type --delay 80 "$3"
  sleep 0.6
}
type_into 240 76 "$first_name"
type_into 240 108 "$last_name"
type_into 240 140 "$email"

letters=$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/$vendor/$product
pattern=$(letter_pattern "$language")
letter=""
for _ in $(seq 12); do
  click "$window" 160 310
  letter=$(find "$letters" -type f -name "$pattern" 2>/dev/null | head -n 1 || true)
  [ -n "$letter" ] && [ -s "$letter" ] && break
done
[ -n "$letter" ] || fail "no letter in the local application data folder after Finish: $(cat "$work/program.log")"
echo "letter: ${letter#"$WINEPREFIX"/}"
find "$program_dir" -name "$pattern" | grep -q . && fail "a letter was written into Program Files"

preview=$(timeout 30 xdotool search --sync --onlyvisible --name "^$preview_title" | head -n 1) ||
  fail "no print preview appeared"
click "$preview" 238 369 # Save as PDF
dialog=$(timeout 30 xdotool search --sync --onlyvisible --name "^$save_title" | head -n 1) ||
  fail "no save dialog appeared"
xdotool windowfocus --sync "$dialog" 2>/dev/null || true
xdotool key ctrl+a
xdotool type --delay 20 'C:\order.pdf'
xdotool key Return
pdf=$WINEPREFIX/drive_c/order.pdf
for _ in $(seq 100); do
  [ -s "$pdf" ] && break
  sleep 0.1
done
[ -s "$pdf" ] || fail "Save as PDF wrote no file"
sleep 0.5
text=$(pdftotext -enc UTF-8 "$pdf" -)
for expected in "$first_name $last_name" "$email"; do
  grep -qF "$expected" <<<"$text" || fail "the PDF's text lacks \"$expected\"; it begins: $(head -n 3 <<<"$text")"
done
pdftoppm -r 200 -png "$pdf" "$work/page"
codes=$(zbarimg -q "$work"/page-*.png || true)
grep -qx "first-name: $first_name" <<<"$codes" || fail "the order code does not read back the first name: $codes"
grep -qx "last-name: $last_name" <<<"$codes" || fail "the order code does not read back the last name"
grep -qx "email: $email" <<<"$codes" || fail "the order code does not read back the e-mail address"
echo "Save as PDF: the text and the order code read back what was typed"

# Print: the default printer is the private queue, reached through Wine's printing.
sleep 1
preview=""
for _ in 1 2 3; do
  click "$window" 160 310
  preview=$(timeout 10 xdotool search --sync --onlyvisible --name "^$preview_title" | head -n 1) && break
done
[ -n "$preview" ] || fail "no print preview appeared for printing"
click "$preview" 390 369
job=""
for _ in $(seq 300); do
  job=$(find "$cups/kept" -name 'job-*.doc' | head -n 1)
  [ -n "$job" ] && break
  sleep 0.1
done
[ -n "$job" ] || fail "no print job reached the private queue: $(tail -n 20 "$cups/log/error_log" 2>/dev/null)"
title=$(cat "${job%.doc}.title")
[ "$title" = "$job_title" ] || fail "the print job's title is \"$title\""
echo "Print: job \"$title\" reached the private queue"

# The end of the Windows session (a logoff) ends the wizard cleanly, as the termination signals
# do on Linux: a preview is open with its temporary letter, which goes with the program.
sleep 1
preview=""
for _ in 1 2 3; do
  click "$window" 160 310
  preview=$(timeout 10 xdotool search --sync --onlyvisible --name "^$preview_title" | head -n 1) && break
done
[ -n "$preview" ] || fail "no print preview appeared before the session's end"
letter=$(find "$letters" -type f -name "$pattern" | head -n 1)
[ -n "$letter" ] || fail "no letter while the preview shows"
"$wine" wineboot --end-session >/dev/null 2>&1 || true
for _ in $(seq 300); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "the wizard did not end with the session"
wait "$program_pid" || fail "the wizard ended with status $?: $(tail -n 20 "$work/program.log")"
[ -e "$letter" ] && fail "the session's end left the temporary letter $letter behind"
echo "session end: the wizard ended and removed its temporary letter"

# The uninstaller, silent; it hands over to a copy of itself, so Wine is waited for.
"$wine" "C:\\Program Files\\$vendor\\$product\\uninstall.exe" /S
wineserver -w
[ -e "$program_files/$vendor" ] && fail "the uninstaller left $(find "$program_files/$vendor")"
"$wine" reg query "HKCU\\Software\\$vendor\\$product" >/dev/null 2>&1 && fail "the uninstaller left the registry key"
"$wine" reg query "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$vendor $product" >/dev/null 2>&1 &&
  fail "the uninstaller left its Add/Remove programs entry"
[ -s "$pdf" ] || fail "the uninstaller removed the customer's saved letter"
echo "uninstalled: nothing of the program is left, the saved letter is"
echo "the $language Windows edition under Wine: passed"
