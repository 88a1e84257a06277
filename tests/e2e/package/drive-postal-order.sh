#!/usr/bin/env bash
# Starts the order wizard on a display of its own and orders by post as a customer does, with
# mouse clicks and typing: postal mail on page 0, a name and an e-mail address on the address
# page, Next until the filled letter is written. Checks the letter, that the print preview shows,
# that closing the preview removes the letter, and that Cancel, confirmed, ends the program.
# With END_WITH_SIGNAL set (TERM, INT or HUP), the program is sent that signal while the preview
# shows instead, and must end normally, its letter removed.
#
# usage: drive-postal-order.sh German|English <the product's name in that language>
#        <folder the letter goes to, searched below> <command that starts the wizard>...
set -euo pipefail
language=$1
# The window titles are searched as regular expressions, in which the name stands for itself.
product=$(printf '%s' "$2" | sed 's/[][\\.*^$(){}?+|]/\\&/g')
letter_folder=$3
shift 3

case $language in
German)
  wizard_title="$product Bestellassistent"
  preview_title="Druckvorschau"
  salutation="Sehr geehrte Damen und Herren"
  confirm_key="alt+j"
  ;;
English)
  wizard_title="$product Order Wizard"
  preview_title="Print preview"
  salutation="Dear Sir or Madam"
  confirm_key="alt+y"
  ;;
*) fail "unknown language $language" ;;
esac

# shellcheck source=package-test-lib.sh
source "$(dirname "$0")/package-test-lib.sh"

work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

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

pattern=$(letter_pattern "$language")
# The folder may not exist before Finish makes it.
written_letter() { find "$letter_folder" -type f -name "$pattern" 2>/dev/null | head -n 1 || true; }
[ -z "$(written_letter)" ] || fail "a letter is in $letter_folder before the order"
"$@" >"$work/program.log" 2>&1 &
program_pid=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --name "^$wizard_title" | head -n 1) ||
  fail "no window \"$wizard_title\" appeared; the program said: $(cat "$work/program.log")"
echo "window: $(xdotool getwindowname "$window")"
# The window's class is the command's name, which the menu entry's StartupWMClass names.
command_name=$(basename "$1")
xdotool search --classname "^$command_name\$" | grep -qx "$window" ||
  fail "the window's class is not $command_name"

# Positions in the window's fixed layout, the same in both editions.
click() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.3
}
next() { click 160 310; }
postal_choice() { click 30 146; }
first_name() { click 240 76; }
last_name() { click 240 108; }
email() { click 240 140; }
cancel() { click 400 310; }

postal_choice
next # the postal explanation
next # the licence count
next # the address page
first_name
xdotool type --delay 20 "Ada"
last_name
xdotool type --delay 20 "Lovelace"
email
xdotool type --delay 20 "ada@example.org"

# The pages between the address and Finish differ by edition; Next until the letter is there.
letter=""
for _ in $(seq 12); do
  next
  letter=$(written_letter)
  [ -n "$letter" ] && [ -s "$letter" ] && break
done
[ -n "$letter" ] || fail "no letter in $letter_folder after Finish; the program said: $(cat "$work/program.log")"
for text in Ada Lovelace "$salutation"; do
  grep -q "$text" "$letter" || fail "the $language letter lacks \"$text\""
done
grep -q "<FNAME>\|<LNAME>" "$letter" && fail "the letter still has placeholders"
echo "letter: $letter"

preview=$(timeout 15 xdotool search --sync --onlyvisible --name "^$preview_title" | head -n 1) ||
  fail "no print preview appeared"
echo "preview: $(xdotool getwindowname "$preview")"

if [ -n "${END_WITH_SIGNAL:-}" ]; then
  kill -s "$END_WITH_SIGNAL" "$program_pid"
  for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$program_pid" 2>/dev/null && fail "SIG$END_WITH_SIGNAL did not end the program"
  wait "$program_pid" || fail "after SIG$END_WITH_SIGNAL the program ended with status $?"
  program_pid=""
  [ -e "$letter" ] && fail "SIG$END_WITH_SIGNAL left the letter $letter behind"
  echo "SIG$END_WITH_SIGNAL during the preview: passed"
  exit 0
fi

xdotool mousemove --window "$preview" 508 369 click 1 # the preview's Cancel
sleep 0.5
[ -e "$letter" ] && fail "the letter $letter stayed after its preview closed"
cancel
# Something was typed, so the wizard asks before it lets the order go; the answer is yes.
question=""
for _ in $(seq 50); do
  question=$(xdotool search --onlyvisible --name "^$wizard_title" | grep -vx "$window" | head -n 1) && break
  sleep 0.1
done
[ -n "$question" ] || fail "Cancel did not ask before closing the filled order"
xdotool windowfocus --sync "$question"
xdotool key "$confirm_key"
for _ in $(seq 100); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "Cancel did not end the program"
wait "$program_pid" || fail "the program ended with status $?; it said: $(tail -n 40 "$work/program.log")"
program_pid=""
echo "postal order by $language customer: passed"
