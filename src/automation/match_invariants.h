#pragma once

#include <string>
#include <vector>

namespace tf {

struct GameScene;

// The match controller's rules that must hold between any two frames, whatever was tapped:
// the board list is exactly the unpaired cards under the board parent, the turn index and the
// player records fit the player count, and with the match timer stopped (the opening, and
// after a quit) nothing is selected and neither a selection nor the computer's turn runs.
class MatchInvariants {
public:
    explicit MatchInvariants(const GameScene& scene) : scene_(scene) {}

    // The rules broken now, one line each; empty when all hold.
    std::vector<std::string> Check() const;

private:
    void CheckBoard(std::vector<std::string>& broken) const;
    void CheckPlayers(std::vector<std::string>& broken) const;
    void CheckStopped(std::vector<std::string>& broken) const;

    const GameScene& scene_;
};

}  // namespace tf
