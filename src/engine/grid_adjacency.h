#pragma once
// Neighbours in the grid games, whose columns are the cells of a grid filled row by row. Cells
// are column indexes from 0; a row length of 0 or less has no neighbours.

// The four orthogonal neighbours in a grid w cells wide.
bool fnAdjacentInGrid(int a, int b, int w);

// A card may jump from column s (from 1) into column targetIndex + 1 over one occupied column,
// two places along a row or two rows apart in a grid of word 28 cells to a row. middle := the
// jumped column's index (-1 when the answer is false).
bool fnFindAdjacentPair(int s, int targetIndex, int& middle);
