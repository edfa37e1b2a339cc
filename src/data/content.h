#pragma once

#include <deque>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/card_data.h"
#include "platform/assets.h"
#include "platform/localization.h"

namespace tf {

// Everything read from the content folder. The records point into the deques, which keep
// their elements in place, so the object is neither copied nor moved once built.
struct Content {
    Content() = default;
    Content(const Content&) = delete;
    Content& operator=(const Content&) = delete;

    std::deque<Sprite> sprites;
    std::deque<AudioClip> clips;
    std::deque<CardData> cards;
    // In load order: pack folders sorted by name.
    std::deque<CardCollection> packs;
    std::map<std::string, const CardCollection*, std::less<>> packsByName;
    std::vector<LevelData> levels;
    // The packs offered to the player, in menu order.
    std::vector<const CardCollection*> playableCardCollection;
    Localization localization;
    std::vector<std::string> tableNames;
    // game.json as authored, for the editor values the scenes read.
    nlohmann::json gameValues;
    // The interface's sounds and pictures by the names game.json gives them.
    std::map<std::string, const AudioClip*, std::less<>> soundsByName;
    std::map<std::string, const Sprite*, std::less<>> picturesByName;
    // The cards' spoken names (SpeechClipFile), opened only when a name is said.
    std::filesystem::path speechFolder;

    const CardCollection* FindPack(std::string_view folder) const;
    // Null for a name game.json does not list.
    const AudioClip* FindSound(std::string_view name) const;
    const Sprite* FindPicture(std::string_view name) const;
};

struct ContentLoadResult {
    // Set only when `errors` is empty.
    std::unique_ptr<Content> content;
    // One line each: "<file relative to the content folder>: <field>: <what is wrong>".
    std::vector<std::string> errors;
};

// Reads and validates the whole content folder, reporting every fault found rather than the first.
ContentLoadResult LoadContent(const std::filesystem::path& dir);

// One line for each clip of a card's spoken name that is missing or cannot be played, in every
// available language: "speech/<code>/<entry>.ogg: card "<id>" of pack "<folder>": ...".
std::vector<std::string> CheckSpeechClips(const Content& content);

// Prints every content error, or a one-line summary when there is none; 0 when the content is sound.
int RunContentCheck(const std::filesystem::path& dir, std::ostream& out);

}  // namespace tf
