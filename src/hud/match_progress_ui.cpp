/*
 * Shows match progress as text and announces turns with a short banner. Inflate rewrites the
 * labels from a progress record and keeps a copy, which SetStacked uses to lay the same progress
 * out again; the banner runs separately on its own timed routine.
 */
#include "hud/match_progress_ui.h"

#include "platform/game_object.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace tf {

void MatchProgressUI::Inflate(const MatchProgress& progress) {
    shown_ = progress;
    // Two names but fewer than two player labels still give the single pairs line.
    const bool twoPlayers = progress.names.size() >= 2 && playerTexts.size() >= 2;
    if (progressText) {
        std::string line = twoPlayers ? std::string()
                                      : Localized(localPairs, {std::to_string(progress.pairsFound),
                                                               std::to_string(progress.pairs)});
        if (!twoPlayers && progress.triesLeft >= 0) line += (stacked_ ? "\n" : "   ") + TriesLine(progress.triesLeft);
        progressText->text = line;
    }
    for (std::size_t i = 0; i < playerTexts.size(); ++i) {
        Text* label = playerTexts[i];
        if (!label) continue;
        // Labels without both a name and a count are blanked, so no text from an earlier match
        // remains.
        const bool shown = twoPlayers && i < progress.names.size() && i < progress.pairsByPlayer.size();
        label->text = shown ? Localized(localPlayerPairs, {progress.names[i], std::to_string(progress.pairsByPlayer[i])})
                            : std::string();
        if (i < colors.size()) label->color = colors[i];
    }
}

void MatchProgressUI::SetStacked(bool stacked) {
    stacked_ = stacked;
    if (!shown_) return;
    // Inflate assigns to shown_, so it gets a separate copy rather than a reference into the value
    // it overwrites.
    const MatchProgress again = *shown_;
    Inflate(again);
}

// "Tries left: 0" reads as lost to a child, though the level can still be won.
std::string MatchProgressUI::TriesLine(int triesLeft) const {
    if (triesLeft == 0 && !localLastTry.IsEmpty()) return Localized(localLastTry, {});
    return Localized(localTries, {std::to_string(triesLeft)});
}

std::string MatchProgressUI::Localized(const LocalizedString& ref, const std::vector<std::string>& arguments) const {
    LocalizedString withArguments = ref;
    withArguments.arguments = arguments;
    return world().localization().GetLocalizedString(withArguments);
}

void TurnBannerUI::Show(const std::string& message, const Color& color) {
    if (text) {
        text->text = message;
        text->color = color;
    }
    // Without this, a banner shown 1.0 s ago would hide the new one after only 0.2 s.
    StopRoutine(routine_);
    routine_ = StartRoutine(ShowRoutine());
}

void TurnBannerUI::Hide() {
    StopRoutine(routine_);
    if (banner) banner->SetActive(false);
}

Routine TurnBannerUI::ShowRoutine() {
    if (banner) banner->SetActive(true);
    co_await WaitForSeconds(kShownSeconds);
    if (banner) banner->SetActive(false);
}

}  // namespace tf
