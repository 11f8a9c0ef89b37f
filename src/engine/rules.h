#pragma once
// The rule engine: may this card be placed on that pile now? It keeps no state and answers from
// the pile lists, the rule words of the current definition, the drag height and the top card of
// the lifted run alone. Every placement the player or autoplay tries comes in through
// fnCanDropOnPile; the foundation and tableau checks end in fnCanPlaceCard, which the deal, the
// run check and the press also call with argument sets of their own.
//
// Rule words are 16-bit signed: an empty-pile rule or base is a rank 1..13, -1 (any card), 0 (no
// card) or a letter code stored as its character code; directions are 0 down, 1 up, 2 either.

#include "common/cards.h"
#include "engine/table_model.h"

#include <string>

// Letter codes of the empty-pile rules and bases.
constexpr int kRuleQ = 81;         // Aces start, colours balanced
constexpr int kRuleR = 82;         // complete-run foundations
constexpr int kRuleS = 83;         // complete-run foundations
constexpr int kRuleT = 84;         // Kings start, colours balanced, suits distinct
constexpr int kRuleU = 85;         // Aces start, colours balanced, suits distinct
constexpr int kRuleV = 86;         // any single card
constexpr int kRuleW = 87;         // no card from a column, a foundation or a reserve
constexpr int kRuleX = 88;         // no card from a column
constexpr int kRuleZ = 90;         // Twos start, colours balanced, suits distinct
constexpr int kRuleBackslash = 92; // the rank the started foundations began with
constexpr int kRuleBracket = 93;   // as 92, the first one from a reserve
constexpr int kRuleGrave = 96;     // from the reserves while they hold cards, then from the waste

// The central decision. cardUnder is the target's top card, -1 for an empty target (the deal
// passes 0); pileIndex is the target's number less 1. The play flag is set for a real placement
// and matters to build code 7 only.
bool fnCanPlaceCard(int cardUnder, int movingCard, int emptyRule, int baseRank, int direction, int buildCode,
                    bool foundation, bool pastBase, int pileIndex, bool play);

// The general rule that the build codes without a rule of their own share: an empty target by
// its empty-pile rule, a non-empty one by the code's suit condition and a rank step.
bool fnGeneralRule(int cardUnder, int movingCard, int emptyRule, int baseRank, int direction, int buildCode,
                   bool foundation, bool pastBase, int pileIndex);

// "Dest" + n, "Fila" + n, "Appogg" + n of the game's piles; any other name gives false.
bool fnCanDropOnPile(TCardId card, const std::string& pileName);
// Index from 0 into the given list (gFoundationPiles, gTableauPiles).
bool fnCanPlaceOnFoundation(const TPileList& piles, int index, TCardId card);
bool fnCanPlaceOnTableau(const TPileList& piles, int index, TCardId card);

// The start rules of the codes Q, T, U and Z: the rank, then colours (and for T, U, Z suits)
// balanced across the foundations whose empty-pile word is the code.
bool fnCanStartFoundation(int code, TCardId card);
// Past-base word 2: one step at a time in the column's direction, no wrap.
bool fnColumnSpecialRule(int cardUnder, int movingCard, int columnIndex);
// f1..f4 foundation indexes from 0; slot 0..3 puts the card's suit in place of that foundation's
// top suit, any other slot counts it in addition. True when no suit is counted twice.
bool fnSuitsDistinct(int f1, int f2, int f3, int f4, TCardId card, int slot);
// The acceptance hook of build codes 99 and 100: their own checks are complete, so it accepts.
bool fnRuleEngineHook();

// The rule engine shows "Error suit - 1" (a joker among the cards a start rule counts) at most
// once per game; the game start calls this so that the next game may show it again.
void fnResetRuleEngineNotices();

// The moving run is a single card (the drag height is one card's height).
bool fnSingleCardLifted();
