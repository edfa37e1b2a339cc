/*
 * Produces a label's runs, with the font size filled in where no tag set one.
 */
#include "platform/ui/text.h"

namespace tf {

std::vector<TextRun> Text::Runs() const {
    std::vector<TextRun> runs;
    if (!richText) {
        // Empty text yields no runs here, just as in ParseRichText.
        if (!text.empty()) runs.push_back(TextRun{text, false, fontSize});
        return runs;
    }
    runs = ParseRichText(text);
    for (TextRun& run : runs) run.size = run.size.value_or(fontSize);
    return runs;
}

std::string Text::PlainText() const {
    std::string plain;
    for (const TextRun& run : Runs()) plain += run.text;
    return plain;
}

}  // namespace tf
