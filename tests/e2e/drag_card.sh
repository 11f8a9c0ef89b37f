#!/usr/bin/env bash
# The real program under Xvfb: on a first run it deals FreeCell; the top card of the first
# column, dragged with the mouse onto the first free cell, stays there.
set -euo pipefail
. "$(dirname "$0")/common.bash"
e2e_setup "$1" "$2/drag_card"

# Places on a first run: the window at (50, 50) under its menu bar and toolbar, FreeCell at card
# size B. The first column's top card is the lowest one of its fan; the free cells lie above the
# columns on the left.
column_x=295 column_y=380
cell_x=303 cell_y=150
green="srgb(0,96,0)"

start_program first
accept_chooser
import -window root "$work/before.png"
[ "$(pixel "$work/before.png" "$cell_x" "$cell_y")" = "$green" ] || fail "the first free cell is not empty table"
[ "$(pixel "$work/before.png" "$column_x" "$column_y")" != "$green" ] || fail "no card at the first column"

drag "$column_x" "$column_y" "$cell_x" $((cell_y + 10))
import -window root "$work/after.png"
[ "$(pixel "$work/after.png" "$cell_x" "$cell_y")" != "$green" ] || fail "the dragged card is not on the free cell"
stop_program first
echo "e2e drag: ok ($work)"
