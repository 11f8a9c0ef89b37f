#pragma once
// The dedicated table layouts: tableau arrangements that lay out a whole table picture by
// themselves (grids, a cross, a diagonal, stacked columns) and ignore the other layout codes.

#include "table/pile_layout.h"

// Arrangements 051, 052, 054, 057, 058, 066, 103, 108, 123-130 and 172.
bool fnIsDedicatedLayout(int arrangement);

// Applies the arrangement with the values of the current pass; piles it does not name keep their
// places. False (nothing placed) for an arrangement that is not dedicated.
bool fnApplyDedicatedLayout(int arrangement, const TLayoutPass& pass);
