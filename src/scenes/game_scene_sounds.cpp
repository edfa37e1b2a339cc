#include "match/game_manager.h"
#include "platform/audio_mixer.h"
#include "platform/audio_source.h"
#include "platform/world.h"
#include "scenes/game_scene_parts.h"
#include "services/sound_manager.h"
#include "services/word_speaker.h"

namespace tf::scene_parts {
namespace {

AudioSource& Loop(AudioSource& source, const AudioClip* clip) {
    source.clip = clip;
    source.loop = true;
    source.playOnAwake = clip != nullptr;
    return source;
}

}  // namespace

// Music and ambience loop from the start; every other sound feeds the effects group.
void BuildSound(World& w, const GameSceneSetup& setup, GameScene& scene) {
    AudioMixer& mixer = w.service<AudioMixer>();
    GameManager& gm = *scene.gameManager;
    Loop(*gm.audioSourceBGM, setup.sounds.music).outputAudioMixerGroup = mixer.FindGroup("BGM");
    Loop(*gm.audioSourceBGS, setup.sounds.ambience).outputAudioMixerGroup = mixer.FindGroup("BGS");
    gm.audioSourceSE->outputAudioMixerGroup = mixer.FindGroup("SE");

    GameObject& object = w.CreateObject("SoundManager");
    SoundManager& sound = object.AddComponent<SoundManager>();
    sound.mixer = &mixer;
    sound.SESource = &object.AddComponent<AudioSource>();
    sound.SESource->outputAudioMixerGroup = mixer.FindGroup("SE");
    sound.SEClip = setup.sounds.volumeTest;
    scene.soundManager = &sound;

    // Its own source, so a spoken word and the pair's sound do not cut each other off.
    GameObject& speech = w.CreateObject("WordSpeaker");
    WordSpeaker& speaker = speech.AddComponent<WordSpeaker>();
    speaker.source = &speech.AddComponent<AudioSource>();
    speaker.source->outputAudioMixerGroup = mixer.FindGroup("SE");
    speaker.speechFolder = setup.speechFolder;
    gm.wordSpeaker = &speaker;
    scene.wordSpeaker = &speaker;
}

}  // namespace tf::scene_parts
