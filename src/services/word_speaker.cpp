/*
 * Speaks card names through one audio source, subject to a stored on/off option. Awake loads the
 * option, SetSpeakWords changes and stores it, and Say plays the clip that ClipFor finds for the
 * card and locale. ClipFor keeps its answers in clips_ by file path, failures included, so a
 * second request for a path does not read the file again.
 */
#include "services/word_speaker.h"

#include <fmt/format.h>

#include "data/card_data.h"
#include "data/preference_keys.h"
#include "platform/audio_source.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "platform/ui/toggle.h"
#include "platform/world.h"

namespace tf {

// Only a stored 1 speaks; nothing stored counts as 1.
void WordSpeaker::Awake() {
    speakWords = world().prefs().GetInt(prefs::kSpeakWords, prefs::kDefaultSpeakWords) == 1;
    // Set without notifying, so restoring the option does not run the toggle's change handler and
    // store the value again.
    if (Toggle* toggle = speakWordsOption.Get()) toggle->SetIsOnWithoutNotify(speakWords);
}

void WordSpeaker::SetSpeakWords(bool value) {
    speakWords = value;
    world().prefs().SetInt(prefs::kSpeakWords, value ? 1 : 0);
    if (!value && source) source->Stop();
}

void WordSpeaker::Say(const CardData& card, int localeIndex) {
    if (!speakWords || !source) return;
    const AudioClip* clip = ClipFor(card, localeIndex);
    if (!clip) return;
    source->clip = clip;
    source->pitch = 1.0f;
    source->Play();
}

const AudioClip* WordSpeaker::ClipFor(const CardData& card, int localeIndex) {
    const std::vector<Locale>& locales = world().localization().AvailableLocales();
    if (speechFolder.empty() || localeIndex < 0 || localeIndex >= static_cast<int>(locales.size())) return nullptr;
    const std::optional<std::filesystem::path> file = SpeechClipFile(speechFolder, locales[localeIndex].code, card);
    if (!file) return nullptr;
    // The empty slot goes in before the file is read. A path seen before returns its clip, or null
    // after an earlier failure, with no second warning.
    auto [it, isNew] = clips_.try_emplace(*file);
    if (!isNew) return it->second.get();
    auto clip = std::make_unique<AudioClip>(AudioClip{card.localIdentification.Key(), *file});
    clip->keepDecoded = false;
    std::string why;
    if (ReadAudioClipHeader(*clip, &why)) {
        it->second = std::move(clip);
    } else {
        Log::Warning(fmt::format("the spoken name {} is silent: {}: {}", clip->name, file->generic_string(), why));
    }
    return it->second.get();
}

bool WordsAreSpoken(World& world) {
    const WordSpeaker* speaker = world.FindObjectOfType<WordSpeaker>(true);
    return speaker && speaker->speakWords;
}

}  // namespace tf
