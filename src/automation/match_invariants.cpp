/*
 * Compares the live match with its rules and describes mismatches as lines of text. Check runs
 * three passes that append to one shared list, so a single fault can show up in several lines and
 * no pass cuts off the next. Which rules apply depends on whether a board parent exists and
 * whether the match has started.
 */
#include "automation/match_invariants.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "data/global_datas.h"
#include "match/ai_brain.h"
#include "match/card_object.h"
#include "match/game_manager.h"
#include "platform/game_object.h"
#include "scenes/game_scene.h"

namespace tf {

std::vector<std::string> MatchInvariants::Check() const {
    std::vector<std::string> broken;
    // The passes dereference the manager without testing it, so this return has to come first.
    if (!scene_.gameManager) return broken;
    CheckBoard(broken);
    CheckPlayers(broken);
    CheckStopped(broken);
    return broken;
}

// Every listed card is alive, unpaired and under the parent; every unpaired card there is listed once.
void MatchInvariants::CheckBoard(std::vector<std::string>& broken) const {
    const GameManager& gm = *scene_.gameManager;
    const GameObject* parent = gm.CardBoardParent.Get();
    if (!parent) {
        if (!gm.cardObjectsInBoard.empty())
            broken.push_back(fmt::format("{} cards listed with no board", gm.cardObjectsInBoard.size()));
        return;
    }
    std::set<const CardObject*> listed;
    for (const Weak<CardObject>& entry : gm.cardObjectsInBoard) {
        const CardObject* card = entry.Get();
        // The order of these tests matters: the later ones dereference the card, and an entry gets
        // one report at most. A card joins the set after passing the others, so the second of two
        // equal entries fails to insert.
        if (!card) {
            broken.push_back("a listed card is gone");
        } else if (card->destroyed) {
            broken.push_back(fmt::format("paired card \"{}\" is still listed", card->identification));
        } else if (card->gameObject().parent() != parent) {
            broken.push_back(fmt::format("listed card \"{}\" is not under the board parent", card->identification));
        } else if (!listed.insert(card).second) {
            broken.push_back(fmt::format("card \"{}\" is listed twice", card->identification));
        }
    }
    // The other direction: with children A, B and a destroyed C, and a list holding A twice, the
    // lines say A is listed twice and B is missing, while C, already paired, passes in silence.
    for (const auto& child : parent->children()) {
        const CardObject* card = child->GetComponent<CardObject>();
        if (card && !card->destroyed && !listed.contains(card))
            broken.push_back(fmt::format("unpaired card \"{}\" is missing from the list", card->identification));
    }
}

// While a board is up, the records are the ones built for it.
void MatchInvariants::CheckPlayers(std::vector<std::string>& broken) const {
    const GameManager& gm = *scene_.gameManager;
    if (!gm.CardBoardParent.Get() || !scene_.globalDatas) return;
    const int players = scene_.globalDatas->playerNumber;
    // The turn index counts from zero: with 2 players, 0 and 1 pass and 2 is reported.
    if (gm.playerTurn < 0 || gm.playerTurn >= players)
        broken.push_back(fmt::format("turn index {} with {} player(s)", gm.playerTurn, players));
    if (static_cast<int>(gm.playersStats.size()) != players)
        broken.push_back(fmt::format("{} stats records for {} player(s)", gm.playersStats.size(), players));
}

// The opening, and the menu after a quit: no player and no computer may be choosing cards.
void MatchInvariants::CheckStopped(std::vector<std::string>& broken) const {
    const GameManager& gm = *scene_.gameManager;
    if (gm.gameStarted) return;
    if (gm.e_GAME_STATE == WaitForPlaying) broken.push_back("taps are open while the match timer is stopped");
    if (gm.firstSelected || gm.secondSelected) broken.push_back("a card is selected while the match timer is stopped");
    if (gm.selectCardRoutine.IsRunning()) broken.push_back("a selection runs while the match timer is stopped");
    if (scene_.aiBrain && scene_.aiBrain->currentRoutine.IsRunning())
        broken.push_back("the computer plays while the match timer is stopped");
}

}  // namespace tf
