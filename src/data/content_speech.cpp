/*
 * Checks that the cards of loaded content have a playable speech clip in each available locale.
 * CheckSpeechClips works out the clip file for each card and locale, and ClipFault looks at that
 * file on disk. The result is a list of error lines, empty when nothing is wrong; the content
 * itself is not changed.
 */
#include <fmt/format.h>

#include <set>
#include <system_error>

#include "data/content.h"
#include "data/content_loader.h"

namespace tf {
namespace fs = std::filesystem;
namespace {

std::string_view LanguageName(std::size_t locale, const Locale& fallback) {
    return locale < kLocaleColumns.size() ? kLocaleColumns[locale] : std::string_view(fallback.name);
}

// Returns the reason a clip is unusable, or an empty string when its header reads well. The
// AudioClip is only a scratch record for that test.
std::string ClipFault(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return "clip not found; tools/make-speech makes it";
    if (!fs::is_regular_file(file, ec)) return "clip is not a file";
    std::string why;
    AudioClip clip{file.filename().string(), file};
    if (!ReadAudioClipHeader(clip, &why)) return "clip cannot be played: " + why;
    return {};
}

}  // namespace

std::vector<std::string> CheckSpeechClips(const Content& content) {
    std::vector<std::string> errors;
    std::set<fs::path> checked;
    const std::vector<Locale>& locales = content.localization.AvailableLocales();
    // Paths are made relative to the parent so that error lines keep the speech folder's own name
    // in front.
    const fs::path root = content.speechFolder.parent_path();
    for (const CardCollection& pack : content.packs) {
        for (const CardData* card : pack.cardDatas) {
            const std::string who = fmt::format("card {} of pack {}", Quote(card->identification), Quote(pack.assetName));
            for (std::size_t i = 0; i < locales.size(); ++i) {
                const std::optional<fs::path> file = SpeechClipFile(content.speechFolder, locales[i].code, *card);
                const std::string_view language = LanguageName(i, locales[i]);
                if (!file) {
                    errors.push_back(fmt::format("speech/{}: {}: name {} cannot name a clip file", locales[i].code,
                                                 who, Quote(card->localIdentification.Key())));
                    continue;
                }
                // Cards that share a clip file have it checked once, so a fault is reported only
                // for the first card that leads to it.
                if (!checked.insert(*file).second) continue;
                const std::string fault = ClipFault(*file);
                if (fault.empty()) continue;
                errors.push_back(fmt::format("{}: {}: {} {}", file->lexically_relative(root).generic_string(), who,
                                             language, fault));
            }
        }
    }
    return errors;
}

}  // namespace tf
