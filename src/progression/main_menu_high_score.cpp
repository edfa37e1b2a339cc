/*
 * Copies pack 0's stored best score into a label on enable and at start.
 */
#include "progression/main_menu_high_score.h"

#include "platform/ui/text.h"
#include "platform/world.h"
#include "progression/score_manager.h"

namespace tf {

void MainMenuHighScore::OnEnable() { UpdateScore(); }

void MainMenuHighScore::Start() {
    scoreManager = world().FindObjectOfType<ScoreManager>(true);
    // The first OnEnable ran before the manager was looked up, so the label is filled here.
    UpdateScore();
}

void MainMenuHighScore::UpdateScore() {
    if (!scoreText || !scoreManager) return;
    scoreText->text = scoreManager->GetPersonnalHighScoreToString(0);
}

}  // namespace tf
