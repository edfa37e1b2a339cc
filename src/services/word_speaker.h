#pragma once

#include <filesystem>
#include <map>
#include <memory>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/object.h"

namespace tf {

class AudioSource;
class Toggle;
class World;
struct CardData;

// Says a card's name aloud from its clip in the content's speech folder. One word at a time: a
// new one cuts off the one still sounding. Clips are read when first said, so hundreds of them
// cost nothing at start-up; a missing or unreadable clip is logged once and stays silent. The
// "Speak the words" option, stored under "SpeakWords", turns every word off.
class WordSpeaker : public Component {
public:
    AudioSource* source = nullptr;       // editor; feeds the effects group
    std::filesystem::path speechFolder;  // editor; the content's speech folder
    Weak<Toggle> speakWordsOption;       // editor; shows the option
    bool speakWords = true;

    // Restores the option, and its toggle, before anything can ask for a word.
    void Awake() override;

    // The option's change handler: stores the choice; switching it off also silences the word
    // being said.
    void SetSpeakWords(bool value);
    // Says `card`'s name in the available locale `localeIndex`; ignored for another index.
    void Say(const CardData& card, int localeIndex);

private:
    const AudioClip* ClipFor(const CardData& card, int localeIndex);

    // By file; null once a file was found missing or unplayable. Entries stay for the run, as
    // the device may still play a clip while it is being replaced.
    std::map<std::filesystem::path, std::unique_ptr<AudioClip>> clips_;
};

// Whether the world's speaker says words now (the option is on).
bool WordsAreSpoken(World& world);

}  // namespace tf
