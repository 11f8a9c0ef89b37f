// A thousand rule questions on a dealt table of each shipped game (GAMES.DAT of the built program
// folder): every free card of the table (column cards, reserve tops, the waste's top) offered to
// every pile of the game through the rule engine's entry, as drops and autoplay ask them. The
// first stock card is turned onto the waste first.
#include "engine/rules.h"

#include "catalogue_setup.h"
#include "common/card_geometry.h"
#include "common/cards.h"
#include "common/game.h"
#include "common/settings.h"
#include "common/util.h"
#include "engine/deal.h"
#include "engine/game_def.h"
#include "engine/table_model.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kGamesDat = std::string(QUESSALY_PROGRAM_DIR) + "/GAMES.DAT";
constexpr int kQuestions = 1000;

using Question = std::pair<TCardId, std::string>;

std::vector<Question> questionsOnTheTable()
{
    std::vector<TCardId> cards;
    for (int c = 0; c < fnColumnCount(); ++c) {
        const std::string& line = gTableauPiles[static_cast<std::size_t>(c)];
        for (int i = 0; i < fnPileCount(line); ++i)
            if (!fnIsFaceDown(fnPileCardAt(line, i)))
                cards.push_back(fnPileCardAt(line, i));
    }
    for (int r = 0; r < fnReserveCount(); ++r)
        if (!gReservePiles[static_cast<std::size_t>(r)].empty())
            cards.push_back(fnPileTopCard(gReservePiles[static_cast<std::size_t>(r)]));
    if (!gStockPiles[1].empty())
        cards.push_back(fnPileTopCard(gStockPiles[1]));
    std::vector<std::string> piles;
    for (int k = 1; k <= fnFoundationCount(); ++k)
        piles.push_back(fnPileName(kFoundationPrefix, k));
    for (int k = 1; k <= fnColumnCount(); ++k)
        piles.push_back(fnPileName(kTableauPrefix, k));
    for (int k = 1; k <= fnReserveCount(); ++k)
        piles.push_back(fnPileName(kReservePrefix, k));
    std::vector<Question> questions;
    for (TCardId card : cards)
        for (const std::string& pile : piles)
            questions.emplace_back(card, pile);
    return questions;
}

void BM_RuleQuestions(benchmark::State& state, int gameNumber)
{
    gGameDef.fill(0);
    if (!fnLoadGameDefFile(kGamesDat, gameNumber)) {
        state.SkipWithError("the game does not load");
        return;
    }
    fnInitPiles();
    fnSaveRestoreEmptyRules(1);
    fnSetSetting(kDealNumber, "3141592653589");
    if (!fnDealGame()) {
        state.SkipWithError("the game does not deal");
        return;
    }
    // The first stock press, so that the games that play from the waste have a waste card.
    if (const TCardId top = fnPileTopCard(gStockPiles[0]); top >= 1) {
        fnRemoveCard(top);
        fnPileAddCard(gStockPiles, 1, top, kFaceUp);
    }
    const std::vector<Question> questions = questionsOnTheTable();
    if (questions.empty()) {
        state.SkipWithError("nothing to ask on this table");
        return;
    }
    gDragHeight = gCardHeight;
    std::size_t next = 0;
    for (auto _ : state) {
        for (int i = 0; i < kQuestions; ++i) {
            const Question& q = questions[next];
            next = (next + 1) % questions.size();
            benchmark::DoNotOptimize(fnCanDropOnPile(q.first, q.second));
        }
    }
    state.SetItemsProcessed(state.iterations() * kQuestions);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TMainGame game;
    const bool catalogue = fnBenchOpenEngine(game, kGamesDat);

    if (catalogue)
        fnBenchRegisterPerGame(game, "RuleQuestions", BM_RuleQuestions);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gMainGame = nullptr;
    return 0;
}
