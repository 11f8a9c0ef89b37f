#!/usr/bin/env bash
# A memory game played to its end in the real program under Xvfb: Memory 12 (twelve cards of two
# decks face down, pairs of the same card of both decks). The script plays as a player with a
# perfect memory: it turns cards up, remembers each face it has seen from the screen, and takes a
# pair as soon as it knows both places. Such a player reaches the score to win (-12) at the latest
# with the last pair, and the game ends with the memory games' own dialog, which shows how the
# score was made; after OK the won game's winning animation runs, and a key stops it.
# Usage: memory_game.sh PROGRAM_DIR WORK_DIR GAMES_COMPILER SOURCE_DIR
set -euo pipefail
. "$(dirname "$0")/common.bash"
e2e_setup "$1" "$2/memory_game"

# The game of the first start is the one the settings name.
mkdir -p "$folder/Data"
printf '[Preference]\r\nGame=121\r\nGame_Name=Memory 12\r\n' >"$folder/Data/Cfg.dat"

# Places on a first run: the window at (50, 50); the three rows of four cards of card size B lie
# in the middle of the table, the discard pile at their right.
xs=(426 499 572 645) ys=(407 508 609)
cells=()
for y in "${ys[@]}"; do for x in "${xs[@]}"; do cells+=("$x $y"); done; done

# Red pixels around a cell's middle: a card's back or face shows some, the green table none.
red_pixels() { # picture x y
    convert "$1" -crop "30x30+$(($2 - 15))+$(($3 - 15))" -channel R -separate -threshold 60% \
        -format "%[fx:int(mean*w*h)]" info:
}
shot() { import -window root "$work/now.png"; }
present() { # cell
    read -r x y <<<"${cells[$1]}"
    [ "$(red_pixels "$work/now.png" "$x" "$y")" -gt 100 ]
}
# The face of a turned card, kept as a picture of its middle.
remember() { # cell
    read -r x y <<<"${cells[$1]}"
    convert "$work/now.png" -crop "50x70+$((x - 25))+$((y - 35))" +repage "$work/face$1.png"
}
same_face() { # cell cell
    [ -f "$work/face$1.png" ] && [ -f "$work/face$2.png" ] &&
        same_pictures "$work/face$1.png" "$work/face$2.png"
}
click_cell() { # cell
    read -r x y <<<"${cells[$1]}"
    xdotool mousemove "$x" "$y" click 1
}
ended() { xdotool search --onlyvisible --name '^Game (Won|Lost)$' >/dev/null 2>&1; }

start_program memory
accept_chooser
main="$(window_named '^Tornvale 2001 6')" || fail "no main window"
[[ "$(xdotool getwindowname "$main")" == *"[Memory 12]"* ]] || fail "Memory 12 was not dealt"
shot
cp "$work/now.png" "$work/dealt.png"
for c in "${!cells[@]}"; do present "$c" || fail "no card at cell $c"; done

gone=() # cells whose pair was taken
is_gone() { [[ " ${gone[*]} " == *" $1 "* ]]; }
known_twin() { # cell: a remembered cell still on the table with the same face
    for o in "${!cells[@]}"; do
        [ "$o" != "$1" ] && ! is_gone "$o" && same_face "$1" "$o" && { echo "$o"; return 0; }
    done
    return 1
}
# After the usual time a pair takes, a loaded machine gets a few seconds more before the places
# must be empty (the game's end dialog may come instead).
taken() { # cell...
    local c left
    for _ in $(seq 40); do
        ended && return 0
        shot
        left=0
        for c in "$@"; do present "$c" && left=1; done
        [ "$left" -eq 0 ] && return 0
        sleep 0.2
    done
    return 1
}
take_pair() { # cell cell: the second click of a pair, then both places must be empty
    click_cell "$2"
    sleep 1.5
    ended && return 0
    taken "$1" "$2" || fail "the pair $1, $2 was not taken"
    gone+=("$1" "$2")
}

for _ in $(seq 40); do
    ended && break
    # A pair whose two places are known.
    pair=""
    for c in "${!cells[@]}"; do
        if ! is_gone "$c" && t="$(known_twin "$c")"; then pair="$c $t"; break; fi
    done
    if [ -n "$pair" ]; then
        read -r a b <<<"$pair"
        click_cell "$a"
        sleep 0.6
        take_pair "$a" "$b"
        continue
    fi
    # Otherwise a card not seen yet, and a second one: its twin if known, else another new card.
    first=""
    for c in "${!cells[@]}"; do
        ! is_gone "$c" && [ ! -f "$work/face$c.png" ] && { first="$c"; break; }
    done
    [ -n "$first" ] || fail "every face is known but no pair is left"
    click_cell "$first"
    sleep 0.6
    shot
    remember "$first"
    if t="$(known_twin "$first")"; then
        take_pair "$first" "$t"
        continue
    fi
    second=""
    for c in "${!cells[@]}"; do
        [ "$c" != "$first" ] && ! is_gone "$c" && [ ! -f "$work/face$c.png" ] && { second="$c"; break; }
    done
    [ -n "$second" ] || fail "no second card to turn"
    click_cell "$second"
    sleep 0.1
    shot
    remember "$second"
    sleep 1.5
    ended && break
    if same_face "$first" "$second"; then
        taken "$first" "$second" || fail "the pair $first, $second was not taken"
        ended && break
        gone+=("$first" "$second")
    fi
done

dialog="$(window_named '^Game Won$')" || fail "the game did not end with the memory games' \"Game Won\" dialog"
sleep 1
import -window root "$work/end_dialog.png"
read -r dx dy dw dh < <(xwininfo -id "$dialog" |
    awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}')
[ "$dw" -ge 200 ] && [ "$dh" -ge 200 ] || fail "the end dialog is ${dw} x ${dh}"
# The dialog draws its score boxes: dark text on the light dialog.
text="$(convert "$work/end_dialog.png" -crop "${dw}x${dh}+${dx}+${dy}" -colorspace Gray -negate \
    -threshold 50% -format "%[fx:int(mean*w*h)]" info:)"
[ "$text" -gt 300 ] || fail "the end dialog shows no score"
# Its won picture: green pixels in the dialog.
green="$(convert "$work/end_dialog.png" -crop "${dw}x${dh}+${dx}+${dy}" -fx "g > 0.5 && r < 0.4 && b < 0.4" \
    -format "%[fx:int(mean*w*h)]" info:)"
[ "$green" -gt 50 ] || fail "the end dialog shows no won picture"
press "$dialog" Return
sleep 2
ended && fail "OK did not close the end dialog"
# The winning animation throws cards over the table above the grid; a key press stops it.
import -window root "$work/won_animation.png"
[ "$(bright_pixels "$work/won_animation.png" "1000x200+60+100")" -gt 10000 ] || fail "no winning animation after the dialog"
press "$main" Escape
stop_program memory
echo "e2e memory game: ok ($work)"
