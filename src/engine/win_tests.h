#pragma once
// Whether the game is won, asked after every move. The variant code picks the test; most games
// are won when the table has been cleared into the foundations. Nothing here changes the table.

// Stock and waste empty, every column empty or holding only gaps, every reserve empty. The
// foundations and the third pile are not looked at.
bool fnAllPilesCleared();

// The win test of the current game by its variant code (definition word 51).
bool fnGameWon();
