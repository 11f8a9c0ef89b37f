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
# A card shows at least 300 bright pixels of such a box, even a court card's figure at its middle;
# an empty place shows none.
cell_box="40x40+$((cell_x - 20))+$((cell_y - 20))"
column_box="40x40+$((column_x - 20))+$((column_y - 20))"

start_program first
accept_chooser
import -window root "$work/before.png"
[ "$(bright_pixels "$work/before.png" "$cell_box")" -lt 50 ] || fail "the first free cell is not empty"
[ "$(bright_pixels "$work/before.png" "$column_box")" -gt 300 ] || fail "no card at the first column"

# A loaded machine may still hold input off for a moment after the table looks settled: a drag
# that changed nothing at all is tried again.
for attempt in 1 2 3; do
    drag "$column_x" "$column_y" "$cell_x" $((cell_y + 10))
    import -window root "$work/after.png"
    [ "$attempt" -lt 3 ] && same_box "$work/before.png" "$work/after.png" "$settle_box" || break
    sleep 1
done
[ "$(bright_pixels "$work/after.png" "$cell_box")" -gt 300 ] || fail "the dragged card is not on the free cell"
stop_program first
echo "e2e drag: ok ($work)"
