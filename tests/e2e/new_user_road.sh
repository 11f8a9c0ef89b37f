#!/usr/bin/env bash
# A new user's road in the real program under Xvfb: the first start shows "Open a game" with the
# current game, its preview and its description; OK deals it under the exact caption, the clock
# runs and New game deals another number; a won game ends without a dialog; closing with the
# confirmation on asks first; the settings keep the window placement.
# Usage: new_user_road.sh PROGRAM_DIR WORK_DIR GAMES_COMPILER SOURCE_DIR
set -euo pipefail
. "$(dirname "$0")/common.bash"
e2e_setup "$1" "$2/new_user_road"
compiler="$3" source="$4"
cfg="$folder/Data/Cfg.dat"
caption_re='^Tornvale 2001 6\.2  \[Freecell\]  \[Player 1\]  \[[0-9]{13}\]$'

# Dark pixels of a picture: the text on a panel.
dark_pixels() { # picture
    convert "$1" -colorspace Gray -negate -threshold 50% -format "%[fx:int(mean*w*h)]" info:
}

# ---- First start: the chooser, OK, the deal, the clock, New game, Exit without a question.
start_program first
chooser="$(window_named '^Open a game$')" || fail "the first start shows no \"Open a game\" dialog"
sleep 1
import -window root "$work/chooser.png"
read -r cx cy < <(xwininfo -id "$chooser" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} END{print x, y}')
# The preview of the preselected game (cards over the gradient) on the right of the dialog.
[ "$(bright_pixels "$work/chooser.png" "270x150+$((cx + 230))+$((cy + 70))")" -gt 500 ] ||
    fail "the chooser shows no preview of the current game"
press "$chooser" Return
wait_for_deal
main="$(window_named '^Tornvale 2001 6')" || fail "no main window"
caption="$(xdotool getwindowname "$main")"
[[ "$caption" =~ $caption_re ]] || fail "caption after OK: '$caption'"
[ "$(visible_windows "$app_pid")" -eq 1 ] || fail "a dialog is still open after OK"

# The clock (in the time panel at the right end of the toolbar row) moves on. The first run's
# window is 1130 pixels wide at (50, 50): the panel starts 95 pixels left of its edge plus frame,
# under the menu bar's 19 pixels, the white line and the small bar.
import -window root "$work/clock1.png"
sleep 2
import -window root "$work/clock2.png"
clock="50x14+1126+75"
convert "$work/clock1.png" -crop "$clock" +repage "$work/clock1_crop.png"
convert "$work/clock2.png" -crop "$clock" +repage "$work/clock2_crop.png"
[ "$(dark_pixels "$work/clock1_crop.png")" -gt 20 ] || fail "no clock digits in the time panel"
changed="$(compare -metric AE "$work/clock1_crop.png" "$work/clock2_crop.png" null: 2>&1 || true)"
[[ "$changed" =~ ^[0-9]+$ ]] || fail "the clock pictures could not be compared: $changed"
[ "$changed" -gt 0 ] || fail "the clock does not run"

press "$main" F2
wait_for_deal
second="$(xdotool getwindowname "$main")"
[[ "$second" =~ $caption_re ]] || fail "caption after New game: '$second'"
[ "$second" != "$caption" ] || fail "New game dealt the same number"

press "$main" alt+f x
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "Exit did not close the program"
wait "$app_pid" || fail "Exit: non-zero status"
app_pid=""
[ "$(ini_value Preference MainWindowState_Maximized)" = "Y" ] || fail "the window placement was not written"

# ---- A won game: a deal one move from its end, with the exit confirmation on.
mkdir -p "$work/games"
cp "$source"/data/games/*.game "$source"/tests/e2e/fixtures/*.game "$work/games/"
"$compiler" "$work/games" "$folder/GAMES.DAT" >"$work/compiler.log" 2>&1 || fail "the fixture games do not compile"
{
    printf '[Preference]\r\nGame=900\r\nGame_Name=One Ace\r\nConfirmQuit=Y\r\nMainWindowState_Maximized=N\r\n'
    printf 'MainWindowState_Left=50\r\nMainWindowState_Top=50\r\nMainWindowState_Width=1000\r\nMainWindowState_Height=700\r\n'
} >"$work/preference.ini"
# The first run's file with the [Preference] keys of the fixture in front.
cat "$work/preference.ini" "$cfg" >"$work/cfg.new" && mv "$work/cfg.new" "$cfg"

start_program won
accept_chooser
main="$(window_named '^Tornvale 2001 6')" || fail "no main window"
[[ "$(xdotool getwindowname "$main")" == *"[One Ace]"* ]] || fail "the fixture game was not dealt"
# One column under one foundation in the middle of the 1000-pixel window at (50, 50).
import -window root "$work/won_before.png"
ace_x=$((50 + 1000 / 2)) ace_y=255 foundation_y=150
[ "$(bright_pixels "$work/won_before.png" "60x80+$((ace_x - 30))+$((ace_y - 40))")" -gt 2000 ] ||
    fail "the Ace is not where the layout puts it"
drag "$ace_x" "$ace_y" "$ace_x" "$foundation_y"
# The won game ends with its winning animation, which throws cards over the whole table; the
# first key press stops it. No dialog opens.
table_box="900x550+100+150"
[ "$(bright_pixels "$work/won_before.png" "$table_box")" -lt 10000 ] || fail "the table holds more than the Ace"
sleep 3
import -window root "$work/won_animation.png"
[ "$(bright_pixels "$work/won_animation.png" "$table_box")" -gt 30000 ] || fail "no winning animation"
[ "$(visible_windows "$app_pid")" -eq 1 ] || fail "the won game opened a window"
press "$main" Escape
sleep 1
import -window root "$work/won_stopped.png"
sleep 1
import -window root "$work/won_still.png"
same_pictures "$work/won_stopped.png" "$work/won_still.png" ||
    fail "the winning animation goes on after a key press"
[ "$(visible_windows "$app_pid")" -eq 1 ] || fail "the won game opened a window"

# Exit asks; Cancel keeps the program, OK closes it.
press "$main" alt+f x
box="$(window_named '^Tornvale 2001$')" || fail "Exit did not ask with ConfirmQuit on"
press "$box" Escape
sleep 0.5
kill -0 "$app_pid" 2>/dev/null || fail "Cancel closed the program"
press "$main" alt+f x
box="$(window_named '^Tornvale 2001$')" || fail "Exit did not ask again"
press "$box" Return
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
wait "$app_pid" || fail "OK: non-zero status"
app_pid=""
[ "$(ini_value Preference MainWindowState_Maximized)" = "N" ] || fail "placement: not maximised expected"
[ "$(ini_value Preference MainWindowState_Width)" = "1000" ] || fail "placement: width $(ini_value Preference MainWindowState_Width)"
echo "e2e new user road: ok ($work)"
