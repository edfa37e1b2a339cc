#include "match/game_manager.h"
#include "platform/audio_source.h"

namespace tf {

void GameManager::PlayBGM(const AudioClip* clip) {
    if (!audioSourceBGM) return;
    audioSourceBGM->clip = clip;
    audioSourceBGM->Play();
}

void GameManager::PlayBGS(const AudioClip* clip) {
    if (!audioSourceBGS) return;
    audioSourceBGS->clip = clip;
    audioSourceBGS->Play();
}

// One effect at a time: a new one cuts off the one still sounding.
void GameManager::PlaySE(const AudioClip* clip, float pitch) {
    if (!audioSourceSE) return;
    audioSourceSE->clip = clip;
    audioSourceSE->pitch = pitch;
    audioSourceSE->Play();
}

void GameManager::PlayButtonClic() { PlaySE(btnClip, world().random().Range(0.9f, 1.1f)); }

}  // namespace tf
