#pragma once
// The score is never counted move by move: it is recomputed from the piles after the deal and
// after every action, by the rule the game's variant code picks, and kept as text in the
// settings field ScoreText, where the game end and the memory end dialog read it.

// The score of most games: a base by the short-deck word, then 5 points per bonus unit, per card
// on the third pile and per card on the foundations, less 5 per joker. 0 unless ScoreMode is "01".
int fnDefaultScore();

// Computes, shows and stores the score (variants 9 and 59 leave it as it is), then has the joker
// values drawn in the games whose foundation 1 builds with jokers.
void fnComputeScore();

// Adds 5 points per card to the stored score and shows it (the deal's foundation passes). Does
// nothing in variants 9 and 59 or when ScoreMode is not "01". The second argument is kept for
// its callers; the stored score is never recomputed here.
void fnAddScore(int cards, bool noRecompute);

// The stored score (ScoreText) as a number; false when the text is not one.
bool fnStoredScore(int& value);
