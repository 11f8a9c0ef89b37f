#!/usr/bin/env bash
# The real program in a real X server: a first run in an empty program folder creates its
# settings and version marker, a second run counts itself, and closing writes what shut-down keeps.
set -euo pipefail
. "$(dirname "$0")/common.bash"
e2e_setup "$1" "$2/first_run"
cfg="$folder/Data/Cfg.dat"

# run_once NAME: starts the program, takes a screenshot, closes it.
run_once() {
    start_program "$1"
    window_named '^Open a game$' >/dev/null || fail "$1: no \"Open a game\" dialog at start"
    import -window root "$work/$1.png"
    stop_program "$1"
}

run_once first
[ -f "$cfg" ] || fail "no Data/Cfg.dat after the first run"
[ "$(ini_value Preference UserDefault)" = "Player 1" ] || fail "UserDefault is not Player 1"
for i in 1 2 3; do
    [ "$(ini_value Users User00$i)" = "Player $i" ] || fail "User00$i is not Player $i"
done
[ "$(ini_value Parameters Run_Exe)" = "1" ] || fail "Run_Exe is not 1 after the first run"
[ -n "$(ini_value Preference AutoPlay)" ] || fail "AutoPlay not written at close"
[ -n "$(ini_value Settings Random_Game_Type)" ] || fail "Random_Game_Type not written at close"
marker="$folder/DRKV0620.DAT"
[ -f "$marker" ] || fail "no version marker"
[ "$(cat "$marker")" = $'Tornvale version: 06.20\r' ] || fail "version marker text: $(od -c "$marker" | head -2)"

echo "kept as it was" >"$marker"
run_once second
[ "$(ini_value Parameters Run_Exe)" = "2" ] || fail "Run_Exe is not 2 after the second run"
[ "$(cat "$marker")" = "kept as it was" ] || fail "the version marker was rewritten"

# A missing resource library is fatal: a non-zero status, and no settings are written.
rm -rf "$folder/Data"
mv "$folder/DRK.RGF" "$work/DRK.RGF.away"
"$folder/quessaly" >"$work/no_library.log" 2>&1 &
app_pid=$!
wid=""
for _ in $(seq 100); do
    wid="$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | tail -1 || true)"
    [ -n "$wid" ] && break
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.2
done
[ -n "$wid" ] || fail "no message box for a missing resource library"
import -window root "$work/no_library.png"
xdotool windowfocus --sync "$wid" key --clearmodifiers Return
status=0
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -ne 0 ] || fail "a missing resource library ended with status 0"
[ ! -e "$cfg" ] || fail "settings were written although the resource library was missing"
echo "e2e first run: ok ($work)"
