#pragma once

namespace tf {

struct AudioClip;

// Starts a story level chosen in the story menu, and sounds the menu's refusal of a locked one;
// the match controller does both.
class StoryLevelStarter {
public:
    virtual ~StoryLevelStarter() = default;
    virtual void PlayStoryLevel(int levelID) = 0;  // with the button click
    virtual void PlaySE(const AudioClip* clip, float pitch) = 0;
};

}  // namespace tf
