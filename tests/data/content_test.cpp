/*
 * Loads folders of game content and checks both what a good folder yields and which error lines a
 * damaged one gives. Tests of good content read the fixture or the shipped folder in place, while
 * tests that need a change make a temporary copy, edit its files and load that. Most damage is
 * described as rows of data: an edit, the file and field the error must name, and a piece of its
 * wording. LoadContent answers with content or a list of errors; RunContentCheck goes further,
 * decoding pictures, checking speech clips and comparing card names, and prints its findings to a
 * stream. A new kind of fault usually needs just a new row, whose edit must match text that the
 * fixture really holds.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/content.h"
#include "platform/application.h"
#include "platform/log.h"

namespace tf {
namespace {
namespace fs = std::filesystem;

// Read in place by several tests, so nothing may write here. A test that needs a change edits a
// ContentCopy instead, which keeps tests independent of their order.
const fs::path kFixtureContent = fs::path(TWINFLIP_FIXTURES) / "content_ok";

// Binary mode keeps PNG, WAV and Ogg bytes as they are, including NULs. A file that cannot be
// opened gives an empty string, which Replace then reports as text not found.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Creates the file or replaces the whole of it. The parent folder must exist already, because
// ofstream makes no folders. The string_view carries its length, so data with NUL bytes is written
// in full.
void WriteFile(const fs::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary) << text;
}

// A copy of the valid fixture in a fresh temp folder, with room beside it for files outside the content.
class ContentCopy {
public:
    ContentCopy() {
        // mkdtemp overwrites the six X characters in place, so the pattern must be a writable
        // string, and after the call it holds the name of the folder that was made.
        std::string pattern = (fs::temp_directory_path() / "twinflip-content-XXXXXX").string();
        // ADD_FAILURE is used because the ASSERT macros return from the function, which a
        // constructor does not allow.
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a temp folder";
        base_ = pattern;
        fs::copy(kFixtureContent, Dir(), fs::copy_options::recursive);
        // A valid picture just outside the content. Cases that point at it can be refused for
        // where it lies, and not because the file is missing or is no PNG.
        fs::copy_file(Dir() / "packs/animals/cat.png", Outside() / "outside.png");
    }
    // Deletes the outside files along with the content. Symbolic links are removed as links,
    // without following them.
    ~ContentCopy() { fs::remove_all(base_); }

    fs::path Dir() const { return base_ / "content"; }
    fs::path Outside() const { return base_; }

    // The editing methods are const because they change files on disk and never base_, so a test
    // can hold its copy as const and pass it to an edit by const reference.
    void Write(const std::string& file, std::string_view text) const { WriteFile(Dir() / file, text); }
    void Remove(const std::string& file) const { fs::remove(Dir() / file); }
    // Changes the first match only, so the text searched for must be specific enough to hit the
    // intended card or level. For example "pop.wav" in a pack.json finds its first mention and
    // leaves later ones alone.
    void Replace(const std::string& file, std::string_view from, std::string_view to) const {
        std::string text = ReadFile(Dir() / file);
        const std::size_t at = text.find(from);
        // An edit that matches nothing would leave the content valid and make its test misleading,
        // so it counts as a failure. ASSERT_NE returns from Replace alone; the calling test
        // carries on with the unedited file.
        ASSERT_NE(at, std::string::npos) << from << " not in " << file;
        WriteFile(Dir() / file, text.replace(at, from.size(), to));
    }

private:
    fs::path base_;
};

// Starts each error on a new indented line, so the list reads well after a gtest message. With no
// errors it adds nothing.
std::string Joined(const std::vector<std::string>& errors) {
    std::string text;
    for (const std::string& error : errors) text += "\n  " + error;
    return text;
}

TEST(LoadContent, ReadsTheValidFixture) {
    const ContentLoadResult result = LoadContent(kFixtureContent);
    // Checked before the content is touched, so a fixture that stops loading shows its errors in
    // the message instead of crashing on a null pointer.
    ASSERT_TRUE(result.errors.empty()) << Joined(result.errors);
    ASSERT_NE(result.content, nullptr);
    const Content& content = *result.content;
    ASSERT_EQ(content.packs.size(), 2u);
    EXPECT_EQ(content.packs[0].assetName, "animals");
    EXPECT_EQ(content.packs[1].assetName, "fruits");
    // FindPack hands back a pointer to the element within packs, so packs can be compared by
    // address, as later tests do. An unknown name gives null.
    EXPECT_EQ(content.FindPack("fruits"), &content.packs[1]);
    EXPECT_EQ(content.FindPack("zoo"), nullptr);
    // Four animals and three fruits.
    EXPECT_EQ(content.cards.size(), 7u);
    EXPECT_EQ(content.tableNames, (std::vector<std::string>{"cards", "packs"}));
    EXPECT_EQ(content.gameValues.value("privacyUrl", ""), "https://example.org/privacy");
}

TEST(LoadContent, PlayablePacksKeepTheMenuOrderOfGameJson) {
    const ContentLoadResult result = LoadContent(kFixtureContent);
    ASSERT_NE(result.content, nullptr) << Joined(result.errors);
    const Content& content = *result.content;
    ASSERT_EQ(content.playableCardCollection.size(), 2u);
    // game.json lists fruits before animals, the reverse of the order in packs. Were both orders
    // the same, this test could not tell a menu order from a folder order.
    EXPECT_EQ(content.playableCardCollection[0], content.FindPack("fruits"));
    EXPECT_EQ(content.playableCardCollection[1], content.FindPack("animals"));
}

TEST(LoadContent, CardsCarryTheirAuthoredFields) {
    const ContentLoadResult result = LoadContent(kFixtureContent);
    ASSERT_NE(result.content, nullptr) << Joined(result.errors);
    const CardCollection& animals = *result.content->FindPack("animals");
    EXPECT_EQ(animals.localIdentification, (LocalizedString{"packs", "animals"}));
    ASSERT_EQ(animals.cardDatas.size(), 4u);
    const CardData& cat = *animals.cardDatas[0];
    EXPECT_EQ(cat.identification, "cat");
    EXPECT_EQ(cat.assetName, "Animals_00");
    EXPECT_EQ(cat.localDesc, (LocalizedString{"cards", "cat_desc"}));
    // Written in pack.json as a list of four components, where the dog below uses hex text, so the
    // two cards cover both notations.
    EXPECT_EQ(cat.wordColorBg, (Color{0.9f, 0.6f, 0.3f, 1.0f}));
    // Without the force flag the word colour stays at black, the value a card has when none is
    // authored.
    EXPECT_FALSE(cat.wordColorForce);
    EXPECT_EQ(cat.wordColor, Color::Black());
    const CardData& dog = *animals.cardDatas[1];
    EXPECT_EQ(dog.localIdentification, (LocalizedString{"cards", "dog"}));
    EXPECT_TRUE(dog.localDesc.IsEmpty());
    // From "#102030": two hex digits a component, and with no fourth pair alpha becomes 1.
    EXPECT_EQ(dog.wordColorBg, (Color{0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f, 1.0f}));
    EXPECT_TRUE(dog.wordColorForce);
    // From "#FFFFFF80": the fourth pair is alpha, 0x80 / 255, about 0.5.
    EXPECT_EQ(dog.wordColor, (Color{1.0f, 1.0f, 1.0f, 0x80 / 255.0f}));
}

TEST(LoadContent, PicturesAndSoundsAreReadFromTheirHeadersAndShared) {
    const ContentLoadResult result = LoadContent(kFixtureContent);
    ASSERT_NE(result.content, nullptr) << Joined(result.errors);
    const Content& content = *result.content;
    const Sprite* dog = content.FindPack("animals")->cardDatas[1]->sprite;
    ASSERT_NE(dog, nullptr);
    // The name is the path from the content folder, not the "dog.png" written in pack.json. That
    // gives one file the same name whichever file refers to it.
    EXPECT_EQ(dog->name, "packs/animals/dog.png");
    EXPECT_EQ(dog->width, 6);
    EXPECT_EQ(dog->height, 4);
    EXPECT_TRUE(fs::is_regular_file(dog->file));
    // One picture for each of the seven cards.
    EXPECT_EQ(content.sprites.size(), 7u);
    // Both packs name the same pop.wav, so there is a single clip and the two destroyClip pointers
    // must be the same address, not merely equal clips.
    ASSERT_EQ(content.clips.size(), 1u);
    EXPECT_EQ(content.FindPack("animals")->destroyClip, &content.clips[0]);
    EXPECT_EQ(content.FindPack("fruits")->destroyClip, &content.clips[0]);
    EXPECT_EQ(content.clips[0].name, "sounds/pop.wav");
    EXPECT_NEAR(content.clips[0].length, 0.1f, 1e-4f);
}

TEST(LoadContent, InterfaceSoundsAndPicturesAreFoundByTheirNames) {
    const ContentCopy copy;
    // Replaces the key with the new entries followed by the same key, so the address after it
    // stays attached and the JSON stays valid.
    copy.Replace("game.json", "\"privacyUrl\"",
                 "\"sounds\": {\"button\": \"sounds/pop.wav\"}, "
                 "\"pictures\": {\"logo\": \"packs/animals/dog.png\"}, \"privacyUrl\"");
    const ContentLoadResult loaded = LoadContent(copy.Dir());
    ASSERT_NE(loaded.content, nullptr) << Joined(loaded.errors);
    ASSERT_NE(loaded.content->FindSound("button"), nullptr);
    EXPECT_GT(loaded.content->FindSound("button")->length, 0.0f);
    ASSERT_NE(loaded.content->FindPicture("logo"), nullptr);
    EXPECT_EQ(loaded.content->FindPicture("logo")->name, "packs/animals/dog.png");
    // The logo is a picture that the animals pack has already named, reached by another relative
    // path. Counting sprites by name shows that both references end at one entry.
    const auto sameFile = [](const Sprite& s) { return s.name == "packs/animals/dog.png"; };
    EXPECT_EQ(std::count_if(loaded.content->sprites.begin(), loaded.content->sprites.end(), sameFile), 1)
        << "a file named twice is read once";
    // A name that game.json does not list gives null, not an error.
    EXPECT_EQ(loaded.content->FindSound("music"), nullptr);
}

TEST(LoadContent, LevelsTakeNamesNumbersAndDefaults) {
    const ContentLoadResult result = LoadContent(kFixtureContent);
    ASSERT_NE(result.content, nullptr) << Joined(result.errors);
    const Content& content = *result.content;
    ASSERT_EQ(content.levels.size(), 3u);
    // The first level writes its difficulty as the name "VeryEasy", while the second writes
    // numbers: 3 becomes Medium and display mode 1 becomes Visible. Together they cover both ways
    // to author an enum.
    const LevelData& first = content.levels[0];
    EXPECT_EQ(first.moveLimit, 4);
    EXPECT_EQ(first.cardCollection, content.FindPack("animals"));
    EXPECT_EQ(first.difficulty, VeryEasy);
    const LevelData& second = content.levels[1];
    EXPECT_EQ(second.moveLimit, 0);
    EXPECT_EQ(second.cardCollection, content.FindPack("fruits"));
    EXPECT_EQ(second.difficulty, Medium);
    EXPECT_EQ(second.displayCardMode, Visible);
    EXPECT_FLOAT_EQ(second.displayTimeAtBegin, 2.5f);
    EXPECT_EQ(second.pairMode, ImageToText);
    // This level is written as {"pack": "animals"} and nothing more, so each value below is the
    // loader's default, including the move limit of 4.
    const LevelData& defaults = content.levels[2];
    EXPECT_EQ(defaults.moveLimit, 4);
    EXPECT_EQ(defaults.difficulty, Normal_Default);
    EXPECT_EQ(defaults.displayCardMode, Hide_Default);
    EXPECT_FLOAT_EQ(defaults.displayTimeAtBegin, 1.0f);
    EXPECT_EQ(defaults.pairMode, ImageToImage_Default);
}

TEST(LoadContent, StringTablesAreReadyInEveryLocale) {
    const ContentLoadResult result = LoadContent(kFixtureContent);
    ASSERT_NE(result.content, nullptr) << Joined(result.errors);
    const Localization& localization = result.content->localization;
    // The comma within the French text checks that a comma inside an entry does not split it into
    // two fields.
    EXPECT_EQ(localization.GetLocalizedString({"cards", "cat_desc"}, French), "Un chat, qui ronronne");
    EXPECT_EQ(localization.GetLocalizedString({"packs", "fruits"}, Spanish), "Frutas");
}

// The part before ".sprites.json" is the table name, so entries here are looked up in table
// "flags". Picture paths start from the table's own folder, hence the "../packs" in them.
const std::string kFlags = "strings/flags.sprites.json";
// Borrows the pack pictures: the loader only needs PNG files inside the content folder.
const std::string kValidFlags = R"({"flag": {"English": "../packs/animals/cat.png",
                                             "French": "../packs/animals/dog.png",
                                             "Spanish": "../packs/fruits/plum.png"}})";

TEST(LoadContent, PictureTablesGiveOnePicturePerLocale) {
    const ContentCopy copy;
    copy.Write(kFlags, kValidFlags);
    const ContentLoadResult result = LoadContent(copy.Dir());
    ASSERT_NE(result.content, nullptr) << Joined(result.errors);
    const Content& content = *result.content;
    const LocalizedSprite flag{"flags", "flag"};
    ASSERT_NE(content.localization.GetLocalizedSprite(flag, French), nullptr);
    EXPECT_EQ(content.localization.GetLocalizedSprite(flag, French)->name, "packs/animals/dog.png");
    EXPECT_EQ(content.localization.GetLocalizedSprite(flag, Spanish)->width, 4);
    // Compares addresses: the English flag and the cat card must share one sprite.
    EXPECT_EQ(content.localization.GetLocalizedSprite(flag, English), content.FindPack("animals")->cardDatas[0]->sprite)
        << "a picture named twice is read once";
    // Still seven, as without the table, since the three flags borrow pictures that cards already
    // use.
    EXPECT_EQ(content.sprites.size(), 7u);
}

// One row of the table of faults. The test passes if the load is refused and at least one error
// begins with "where" and contains "what"; other errors may stand beside it.
struct BrokenCase {
    const char* name;
    std::function<void(const ContentCopy&)> edit;
    // A place with no field, such as "levels.json", matches any error of that file, since the test
    // looks for the place followed by ": ". Naming the field, as in "levels.json:
    // levels[0].moveLimit", makes the row stricter.
    std::string where;  // "<file>: <field>"
    std::string what;
};

// gtest finds this by argument-dependent lookup and shows the name in failures. Without it a row
// would be printed as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenContentTest : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenContentTest, IsRefusedNamingTheFileAndField) {
    const ContentCopy copy;
    GetParam().edit(copy);
    const ContentLoadResult result = LoadContent(copy.Dir());
    EXPECT_EQ(result.content, nullptr);
    bool found = false;
    for (const std::string& error : result.errors) {
        // An error must stay on one line, because RunContentCheck prints one per line. This
        // applies to each error, not just the one sought.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // The place must open the line, so a match elsewhere in the text does not count, while the
        // wording may occur anywhere. The added ": " stops "cards[1].wordColor" from matching an
        // error about "cards[1].wordColorBg".
        found = found || (error.starts_with(GetParam().where + ": ") && error.find(GetParam().what) != std::string::npos);
    }
    EXPECT_TRUE(found) << "expected \"" << GetParam().where << ": ..." << GetParam().what << "\" among:"
                       << Joined(result.errors);
}

// Must stay above the table: namespace variables that need construction are initialised from top
// to bottom within a file, and the rows build their places from this string.
const std::string kAnimals = "packs/animals/pack.json";

// Each case breaks one thing of a valid copy.
const BrokenCase kBrokenCases[] = {
    {"MalformedPackJson", [](auto& c) { c.Replace(kAnimals, "\"cards\": [", "\"cards\": [,"); },
     kAnimals, "malformed JSON: parse error at line 4"},
    {"TruncatedGameJson", [](auto& c) { c.Write("game.json", "{\"playablePacks\": [\"animals\""); },
     "game.json", "malformed JSON"},
    {"TopLevelNotAnObject", [](auto& c) { c.Write("levels.json", "[]"); },
     "levels.json: top level", "expected an object, found an array"},
    {"MissingLevelsFile", [](auto& c) { c.Remove("levels.json"); }, "levels.json", "file not found"},
    {"OversizedJson", [](auto& c) { c.Write("levels.json", std::string(17u << 20, ' ')); },
     "levels.json", "more than the 16777216 allowed"},
    {"PackFolderWithoutPackJson", [](auto& c) { fs::create_directory(c.Dir() / "packs/empty"); },
     "packs/empty/pack.json", "file not found"},
    {"MissingPicture", [](auto& c) { c.Remove("packs/animals/dog.png"); },
     kAnimals + ": cards[1].picture", "file \"dog.png\" not found"},
    {"PictureNotPng", [](auto& c) { c.Write("packs/animals/dog.png", "GIF89a not a png at all"); },
     kAnimals + ": cards[1].picture", "file \"dog.png\": not a PNG file"},
    {"PictureIsAFolder", [](auto& c) { c.Replace(kAnimals, "\"dog.png\"", "\".\""); },
     kAnimals + ": cards[1].picture", "is not a regular file"},
    {"AssetNameWithoutDigits", [](auto& c) { c.Replace(kAnimals, "Animals_02", "Animals"); },
     kAnimals + ": cards[2].asset", "card \"fish\": asset name \"Animals\" carries no index digits"},
    {"AssetIndexBeyondPack", [](auto& c) { c.Replace(kAnimals, "Animals_03", "Animals_04"); },
     kAnimals + ": cards[3].asset", "card \"bird\": index 4 in asset name \"Animals_04\" is not a card of this pack"},
    {"SecondDigitRunBeyondPack", [](auto& c) { c.Replace(kAnimals, "Animals_00", "Animals_00_v7"); },
     kAnimals + ": cards[0].asset", "index 7 in asset name \"Animals_00_v7\""},
    {"AssetDigitsOverflowInt32", [](auto& c) { c.Replace(kAnimals, "Animals_01", "Animals_2147483648"); },
     kAnimals + ": cards[1].asset", "number 2147483648 in asset name \"Animals_2147483648\" does not fit a 32-bit integer"},
    {"PicturePathLeavesContent", [](auto& c) { c.Replace(kAnimals, "\"cat.png\"", "\"../../../outside.png\""); },
     kAnimals + ": cards[0].picture", "path \"../../../outside.png\" leaves the content folder"},
    {"PicturePathAbsolute",
     [](auto& c) { c.Replace(kAnimals, "\"cat.png\"", fmt::format("\"{}\"", (c.Outside() / "outside.png").string())); },
     kAnimals + ": cards[0].picture", "is absolute"},
    {"PicturePathWithNul", [](auto& c) { c.Replace(kAnimals, "\"cat.png\"", "\"cat.png\\u0000.txt\""); },
     kAnimals + ": cards[0].picture", "holds a control character"},
    {"PicturePathWithBackslash", [](auto& c) { c.Replace(kAnimals, "\"cat.png\"", "\".\\\\cat.png\""); },
     kAnimals + ": cards[0].picture", "separate folders with \"/\""},
    {"PictureLinkLeavesContent",
     [](auto& c) {
         // The path "link.png" looks harmless and lies inside the pack folder, so the fault shows
         // only once the link is resolved. Its target is a valid PNG.
         fs::create_symlink(c.Outside() / "outside.png", c.Dir() / "packs/animals/link.png");
         c.Replace(kAnimals, "\"cat.png\"", "\"link.png\"");
     },
     kAnimals + ": cards[0].picture", "path \"link.png\" leaves the content folder"},
    {"PackJsonLinkLeavesContent",
     [](auto& c) {
         // Moves the real pack.json out and leaves a link in its place. What is read through the
         // link is unchanged, so its location is the sole fault.
         fs::rename(c.Dir() / kAnimals, c.Outside() / "pack.json");
         fs::create_symlink(c.Outside() / "pack.json", c.Dir() / kAnimals);
     },
     kAnimals, "leaves the content folder through a link"},
    {"MissingSound", [](auto& c) { c.Remove("sounds/pop.wav"); },
     kAnimals + ": destroySound", "file \"../../sounds/pop.wav\" not found"},
    {"SoundNotAudio", [](auto& c) { c.Write("sounds/pop.wav", "hello"); },
     kAnimals + ": destroySound", "not a WAV or Ogg Vorbis file"},
    {"SoundOggNotVorbis",
     [](auto& c) {
         // The explicit length of 6 keeps the NUL and the byte after it; without it the string
         // would end after "OggS". Those four letters get the file recognised as Ogg, and the
         // filler after them is no Vorbis stream, so the later check is the one that refuses it.
         c.Write("sounds/pop.ogg", std::string("OggS\0\x02", 6) + std::string(64, '\x7f'));
         c.Replace(kAnimals, "pop.wav", "pop.ogg");
     },
     kAnimals + ": destroySound", "not a valid Ogg Vorbis stream"},
    {"SoundWavDataCutShort",
     [](auto& c) {
         const std::string wav = ReadFile(c.Dir() / "sounds/pop.wav");
         // Dropping the last 100 bytes leaves the header as it was, so the size it declares for
         // the data is now more than the file holds.
         c.Write("sounds/pop.wav", wav.substr(0, wav.size() - 100));
     },
     kAnimals + ": destroySound", "'data' chunk is truncated"},
    {"PictureTooLarge",
     [](auto& c) {
         std::string png = ReadFile(c.Dir() / "packs/animals/dog.png");
         // A PNG has an 8-byte signature, then a 4-byte length and the letters IHDR, so width and
         // height start at byte 16, four bytes each with the highest first. 0x1388 is 5000 and
         // 0x10 is 16. That makes 80000 pixels, far below the pixel limit, so only the limit on a
         // side can refuse it.
         png.replace(16, 8, std::string("\0\0\x13\x88\0\0\0\x10", 8));  // 5000 x 16 pixels
         c.Write("packs/animals/dog.png", png);
     },
     kAnimals + ": cards[1].picture", "PNG is 5000x16 pixels; pictures may be at most 4096 pixels on a side"},
    // A small file can decode to a huge picture: a handful took the window to 1.6 GB.
    {"PictureTooManyPixels",
     [](auto& c) {
         std::string png = ReadFile(c.Dir() / "packs/animals/dog.png");
         // 0x1000 is 4096, just within the limit on a side, and 0x0800 is 2048. Together they make
         // 8388608 pixels, twice what one picture may have, so this tests the area and not the
         // side.
         png.replace(16, 8, std::string("\0\0\x10\0\0\0\x08\0", 8));  // 4096 x 2048 pixels
         c.Write("packs/animals/dog.png", png);
     },
     kAnimals + ": cards[1].picture", "PNG is 4096x2048 pixels; a picture may have at most 4194304 pixels"},
    {"PicturesTooManyPixelsInAll",
     [](auto& c) {
         std::string png = ReadFile(c.Dir() / "packs/animals/dog.png");
         // 2048 x 2048 is 4194304 pixels, exactly the most one picture may have, so each passes
         // alone and only their sum is refused. The fault is expected at p8, where the big
         // pictures reach 33554432 pixels.
         png.replace(16, 8, std::string("\0\0\x08\0\0\0\x08\0", 8));  // 2048 x 2048 pixels
         std::string pictures;
         for (int i = 1; i <= 9; ++i) {
             // Each picture needs a file of its own, because a file named several times is read
             // once and would not add up.
             c.Write(fmt::format("big{}.png", i), png);
             // Builds "p1": "big1.png", "p2": "big2.png" and so on, with a comma before each entry
             // but the first.
             pictures += fmt::format("{}\"p{}\": \"big{}.png\"", i > 1 ? ", " : "", i, i);
         }
         // The old key becomes "x", which takes over the address that follows it, so the JSON
         // stays valid. Other rows that add entries to game.json end in the same way.
         c.Replace("game.json", "\"privacyUrl\"", "\"pictures\": {" + pictures + "}, \"x\"");
     },
     "game.json: pictures.p8", "the whole content may have"},
    {"StringTableOnlyItsHeader", [](auto& c) { c.Write("strings/packs.csv", "key,English,French,Spanish\n"); },
     "strings/packs.csv", "the table has no entries below its header"},
    {"PackJsonNotUtf8", [](auto& c) { c.Replace(kAnimals, "\"packs/animals\"", "\"packs/\xE9" "animals\""); },
     kAnimals, "line 2, column 18: text is not valid UTF-8 (byte 0xE9)"},
    {"SoundWithOtherExtension",
     [](auto& c) {
         // The bytes are still a valid WAV, so the extension alone must cause the refusal.
         fs::copy_file(c.Dir() / "sounds/pop.wav", c.Dir() / "sounds/pop.mp3");
         c.Replace(kAnimals, "pop.wav", "pop.mp3");
     },
     kAnimals + ": destroySound", "not a .wav or .ogg sound"},
    {"MissingRequiredField", [](auto& c) { c.Replace(kAnimals, "\"id\": \"fish\", ", ""); },
     kAnimals + ": cards[2].id", "required field is missing"},
    {"EmptyCardId", [](auto& c) { c.Replace(kAnimals, "\"id\": \"fish\"", "\"id\": \"\""); },
     kAnimals + ": cards[2].id", "must not be empty"},
    {"UnknownCardField", [](auto& c) { c.Replace(kAnimals, "\"desc\":", "\"descr\":"); },
     kAnimals + ": cards[0].descr", "unknown field"},
    {"CardNotAnObject", [](auto& c) { c.Replace(kAnimals, "\"cards\": [", "\"cards\": [42, "); },
     kAnimals + ": cards[0]", "expected an object, found a number"},
    {"EmptyCardList", [](auto& c) {
         // Writes the whole file anew, keeping a valid name and sound, so that the empty list is
         // the one fault.
         c.Write("packs/fruits/pack.json", R"({"name": "packs/fruits", "destroySound": "../../sounds/pop.wav", "cards": []})");
     },
     "packs/fruits/pack.json: cards", "a pack needs at least one card"},
    {"BadHexColour", [](auto& c) { c.Replace(kAnimals, "\"#102030\"", "\"#10203\""); },
     kAnimals + ": cards[1].wordColorBg", "found \"#10203\""},
    {"ColourComponentOutOfRange", [](auto& c) { c.Replace(kAnimals, "[0.9, 0.6, 0.3, 1.0]", "[0.9, 0.6, 0.3, 2.0]"); },
     kAnimals + ": cards[0].wordColorBg", "components in 0..1"},
    {"WordFaceTooDark", [](auto& c) { c.Replace(kAnimals, "[0.9, 0.6, 0.3, 1.0]", "[0.6, 0.2, 0.2, 1.0]"); },
     kAnimals + ": cards[0].wordColorBg", "card \"cat\": word text contrast 2.3"},
    {"ForcedWordColourTooFaint", [](auto& c) { c.Replace(kAnimals, "\"#FFFFFF80\"", "\"#FFFFFF20\""); },
     kAnimals + ": cards[1].wordColor", "card \"dog\": word text contrast"},
    // Clear white shows the white card face, and the derived word is a faint translucent grey on it.
    {"TranslucentWordFaceOverWhite",
     [](auto& c) { c.Replace(kAnimals, "\"cards/fish\"", "\"cards/fish\", \"wordColorBg\": [1, 1, 1, 0]"); },
     kAnimals + ": cards[2].wordColorBg", "card \"fish\": word text contrast 3.2"},
    {"DuplicateCardId", [](auto& c) { c.Replace(kAnimals, "\"id\": \"bird\"", "\"id\": \"cat\""); },
     kAnimals + ": cards[3].id", "card id \"cat\" is already used by cards[0]"},
    {"ForceFlagNotBoolean", [](auto& c) { c.Replace(kAnimals, "\"wordColorForce\": true", "\"wordColorForce\": 1"); },
     kAnimals + ": cards[1].wordColorForce", "expected true or false, found a number"},
    {"MissingStringEntry", [](auto& c) { c.Replace("strings/cards.csv", "plum,Plum,Prune,Ciruela\n", ""); },
     "packs/fruits/pack.json: cards[2].name", "string \"cards/plum\" not found: table \"cards\" has no entry \"plum\""},
    {"MissingStringTable", [](auto& c) { c.Replace(kAnimals, "\"packs/animals\"", "\"menus/animals\""); },
     kAnimals + ": name", "no string table \"menus\""},
    {"ReferenceWithoutSlash", [](auto& c) { c.Replace(kAnimals, "\"cards/dog\"", "\"dog\""); },
     kAnimals + ": cards[1].name", "\"dog\" is not a \"table/entry\" string reference"},
    {"CsvRowWithThreeFields", [](auto& c) { c.Replace("strings/packs.csv", "fruits,Fruits,Fruits,Frutas", "fruits,Fruits,Fruits"); },
     "strings/packs.csv: line 3", "expected 4 fields"},
    {"CsvWrongHeader", [](auto& c) { c.Replace("strings/packs.csv", "key,English,French,Spanish", "key,English,Spanish,French"); },
     "strings/packs.csv: line 1", "header must be \"key,English,French,Spanish\""},
    {"CsvEmptyText", [](auto& c) { c.Replace("strings/cards.csv", "dog,Dog,Chien,Perro", "dog,Dog,,Perro"); },
     "strings/cards.csv", "entry \"dog\": French text is empty"},
    {"CsvBlankText", [](auto& c) { c.Replace("strings/packs.csv", "fruits,Fruits,Fruits,Frutas", "fruits,Fruits,Fruits,\" \""); },
     "strings/packs.csv", "entry \"fruits\": Spanish text is empty"},
    {"CsvEmptyEnglishText", [](auto& c) { c.Replace("strings/cards.csv", "cat,Cat,", "cat,,"); },
     "strings/cards.csv", "entry \"cat\": English text is empty"},
    {"PictureTableMalformed", [](auto& c) { c.Write(kFlags, "{\"flag\": "); }, kFlags, "malformed JSON"},
    {"PictureTableEmpty", [](auto& c) { c.Write(kFlags, "{}"); }, kFlags, "list at least one picture entry"},
    {"PictureTableEntryNotAnObject", [](auto& c) { c.Write(kFlags, R"({"flag": "cat.png"})"); },
     kFlags + ": flag", "expected an object, found a string"},
    {"PictureTableMissingLocale",
     [](auto& c) { c.Write(kFlags, kValidFlags); c.Replace(kFlags, "\"Spanish\"", "\"Spanish_\""); },
     kFlags + ": flag.Spanish", "required field is missing"},
    {"PictureTableUnknownLocale",
     [](auto& c) { c.Write(kFlags, kValidFlags); c.Replace(kFlags, "\"Spanish\"", "\"German\""); },
     kFlags + ": flag.German", "unknown field"},
    {"PictureTableFileMissing",
     [](auto& c) { c.Write(kFlags, kValidFlags); c.Replace(kFlags, "dog.png", "wolf.png"); },
     kFlags + ": flag.French", "file \"../packs/animals/wolf.png\" not found"},
    {"PictureTablePathLeavesContent",
     [](auto& c) { c.Write(kFlags, kValidFlags); c.Replace(kFlags, "../packs/animals/dog.png", "../../outside.png"); },
     kFlags + ": flag.French", "leaves the content folder"},
    {"PictureTableNotPng",
     [](auto& c) { c.Write(kFlags, kValidFlags); c.Replace(kFlags, "../packs/animals/dog.png", "cards.csv"); },
     kFlags + ": flag.French", "not a PNG file"},
    {"CsvInvalidUtf8", [](auto& c) { c.Replace("strings/cards.csv", "Gato", "Ga\xFFto"); },
     "strings/cards.csv: line 2", "not valid UTF-8"},
    {"CsvLatin1TextNamesTheEntry", [](auto& c) { c.Replace("strings/cards.csv", "Poisson", "Poi\xA7on"); },
     "strings/cards.csv: line 5", "entry \"fish\": French text is not valid UTF-8 (\"Poi\\xA7on\")"},
    {"PlayablePackMissing", [](auto& c) { c.Replace("game.json", "\"fruits\"", "\"vegetables\""); },
     "game.json: playablePacks[0]", "pack \"vegetables\" not found"},
    {"PlayablePackNotAString", [](auto& c) { c.Replace("game.json", "\"fruits\"", "3"); },
     "game.json: playablePacks[0]", "expected a pack folder name, found a number"},
    {"NoPlayablePacks", [](auto& c) { c.Replace("game.json", "[\"fruits\", \"animals\"]", "[]"); },
     "game.json: playablePacks", "list at least one pack"},
    {"MissingPlayablePacks", [](auto& c) { c.Write("game.json", "{}"); },
     "game.json: playablePacks", "required field is missing"},
    {"InterfaceSoundMissing",
     [](auto& c) { c.Replace("game.json", "\"privacyUrl\"", "\"sounds\": {\"button\": \"sounds/click.wav\"}, \"x\""); },
     "game.json: sounds.button", "file \"sounds/click.wav\" not found"},
    {"InterfaceSoundNotASound",
     [](auto& c) { c.Replace("game.json", "\"privacyUrl\"", "\"sounds\": {\"button\": \"packs/animals/dog.png\"}, \"x\""); },
     "game.json: sounds.button", "not a .wav or .ogg sound"},
    {"InterfacePicturePathLeavesContent",
     [](auto& c) { c.Replace("game.json", "\"privacyUrl\"", "\"pictures\": {\"logo\": \"../outside.png\"}, \"x\""); },
     "game.json: pictures.logo", "leaves the content folder"},
    {"InterfacePicturesNotAnObject",
     [](auto& c) { c.Replace("game.json", "\"privacyUrl\"", "\"pictures\": [], \"x\""); },
     "game.json: pictures", "expected an object"},
    {"UnknownDifficultyName", [](auto& c) { c.Replace("levels.json", "\"VeryEasy\"", "\"VeryHard\""); },
     "levels.json: levels[0].difficulty", "unknown value \"VeryHard\" (expected one of VeryEasy, Easy"},
    {"DifficultyNumberOutOfRange", [](auto& c) { c.Replace("levels.json", "\"difficulty\": 3", "\"difficulty\": 5"); },
     "levels.json: levels[1].difficulty", "unknown value 5"},
    {"DisplayModeNegative", [](auto& c) { c.Replace("levels.json", "\"displayCardMode\": 1", "\"displayCardMode\": -1"); },
     "levels.json: levels[1].displayCardMode", "unknown value -1"},
    {"UnknownPairModeName", [](auto& c) { c.Replace("levels.json", "\"ImageToText\"", "\"TextToText\""); },
     "levels.json: levels[1].pairMode", "unknown value \"TextToText\""},
    {"LevelPackMissing", [](auto& c) { c.Replace("levels.json", "{\"pack\": \"animals\"}", "{\"pack\": \"zoo\"}"); },
     "levels.json: levels[2].pack", "pack \"zoo\" not found"},
    {"MoveLimitAsString", [](auto& c) { c.Replace("levels.json", "\"moveLimit\": 4", "\"moveLimit\": \"4\""); },
     "levels.json: levels[0].moveLimit", "expected a whole number, found a string"},
    {"MoveLimitFraction", [](auto& c) { c.Replace("levels.json", "\"moveLimit\": 4", "\"moveLimit\": 4.5"); },
     "levels.json: levels[0].moveLimit", "expected a whole number, found 4.5"},
    {"MoveLimitOverflow", [](auto& c) { c.Replace("levels.json", "\"moveLimit\": 4", "\"moveLimit\": 3000000000"); },
     "levels.json: levels[0].moveLimit", "does not fit a 32-bit integer"},
    {"NegativeDisplayTime", [](auto& c) { c.Replace("levels.json", "2.5", "-1"); },
     "levels.json: levels[1].displayTimeAtBegin", "must be 0 to 10 seconds"},
    // The opening look of 1e38 s passed, and the level never started.
    {"AbsurdDisplayTime", [](auto& c) { c.Replace("levels.json", "2.5", "1e38"); },
     "levels.json: levels[1].displayTimeAtBegin", "must be 0 to 10 seconds"},
    // Copying the parsed game values recursed once a level and overflowed the stack.
    {"JsonNestedTooDeep",
     [](auto& c) { c.Replace("game.json", "\"privacyUrl\"", "\"deep\": " + std::string(100000, '[') + std::string(100000, ']') + ", \"x\""); },
     "game.json", "JSON is nested more than 64 levels deep"},
    {"JsonDuplicateKey", [](auto& c) { c.Replace("levels.json", "\"moveLimit\": 4", "\"moveLimit\": 4, \"moveLimit\": 9"); },
     "levels.json", "key \"moveLimit\" appears twice in one object (in \"levels\")"},
    {"JsonDuplicateTopKey", [](auto& c) { c.Replace("game.json", "\"privacyUrl\"", "\"playablePacks\": [], \"privacyUrl\""); },
     "game.json", "key \"playablePacks\" appears twice in one object"},
    {"NoLevels", [](auto& c) { c.Write("levels.json", "{\"levels\": []}"); },
     "levels.json: levels", "list at least one story level"},
};

// Uses the row's name as the test's suffix in place of a number, so a single case can be picked by
// a filter. gtest needs these names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenContentTest, testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The content check and the privacy button's opener agree on every address: one rule serves both.
TEST(LoadContent, APrivacyAddressIsAcceptedExactlyWhenTheOpenerWouldOpenIt) {
    struct AddressCase {
        const char* url;
        bool accepted;
    };
    // Accepted are http and https addresses with a host, whatever the case of the scheme. The rest
    // vary one thing at a time: other schemes, a leading space, a missing scheme, slashes or host,
    // shell syntax, a line break and an empty address.
    const AddressCase cases[] = {
        {"https://example.org/privacy", true},
        {"HTTP://Example.org/Privacy?lang=fr#top", true},
        {"javascript:alert(1)", false},
        {"JavaScript:alert(1)", false},
        {"javascript://example.org/%0Aalert(1)", false},
        {" javascript:alert(1)", false},
        {"data:text/html,<script>alert(1)</script>", false},
        {"file:///etc/passwd", false},
        {"vbscript:msgbox(1)", false},
        {"ftp://example.org/privacy", false},
        {"mailto:parents@example.org", false},
        {"intent://example.org#Intent;end", false},
        {"//example.org/privacy", false},
        {"https:example.org", false},
        {"https://", false},
        {"https://example.org/$(reboot)", false},
        {"https://example.org/\nnext", false},
        {"", false},
    };
    // The setting belongs to the whole program, not to this test, so it is put back at the end.
    // The loop uses EXPECT and not ASSERT, so a failed check does not return before that.
    Log::SetEcho(false);
    Application application;
    int opened = 0;
    // Takes the place of the real launcher, so no browser starts. It counts the calls and reports
    // success each time, since the count is above 0 once raised.
    application.SetLauncher([&opened](const std::vector<std::string>&) { return ++opened > 0; });
    for (const AddressCase& c : cases) {
        const ContentCopy copy;
        // Replaces key and value together, because the errors below are looked for under
        // "privacyURL". dump() adds the quotes and escapes, so the address with a line break still
        // gives valid JSON and reaches the address check.
        copy.Replace("game.json", "\"privacyUrl\": \"https://example.org/privacy\"",
                     "\"privacyURL\": " + nlohmann::json(c.url).dump());
        const ContentLoadResult result = LoadContent(copy.Dir());
        const bool named = std::any_of(result.errors.begin(), result.errors.end(), [](const std::string& error) {
            return error.starts_with("game.json: privacyURL: ");
        });
        EXPECT_EQ(result.content != nullptr, c.accepted) << c.url << Joined(result.errors);
        // A refused address must be refused for this field; a null content for some other reason
        // would not do. An accepted one must leave no error here.
        EXPECT_EQ(named, !c.accepted) << c.url << Joined(result.errors);
        const int before = opened;
        EXPECT_EQ(application.OpenURL(c.url), c.accepted) << c.url;
        // OpenURL's result alone would not show whether the launcher ran. The count must rise by
        // one for an accepted address and stay put for a refused one.
        EXPECT_EQ(opened - before, c.accepted ? 1 : 0) << c.url;
    }
    Log::SetEcho(true);
}

TEST(LoadContent, ReportsEveryFaultNotJustTheFirst) {
    const ContentCopy copy;
    copy.Remove("packs/animals/dog.png");
    copy.Remove("packs/fruits/pear.png");
    copy.Replace("levels.json", "\"VeryEasy\"", "\"VeryHard\"");
    const ContentLoadResult result = LoadContent(copy.Dir());
    EXPECT_EQ(result.content, nullptr);
    // One fault in each of three files gives exactly three errors: the loader goes on after the
    // first, and a fault brings no follow-on errors with it.
    EXPECT_EQ(result.errors.size(), 3u) << Joined(result.errors);
}

// True when a terminal would act on something in the line (C0 and C1 controls, DEL).
bool HoldsControlCharacter(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Plain char may be signed, and then the bytes of accented letters would be negative and
        // pass for control characters in the comparison with 0x20.
        const auto byte = static_cast<unsigned char>(line[i]);
        if (byte < 0x20 || byte == 0x7F) return true;
        // In UTF-8 the C1 controls U+0080 to U+009F are 0xC2 followed by 0x80 to 0x9F, so U+009B
        // is C2 9B. From C2 A0 on the characters are printable. The length test keeps a final 0xC2
        // from reading past the end.
        if (byte == 0xC2 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) < 0xA0) return true;
    }
    return false;
}

// Keys and file names reached the lines raw (an escape sequence rewrote the terminal), and a
// 5 MB number gave a 5 MB line.
TEST(LoadContent, ErrorLinesAreShortAndHoldNoControlCharacters) {
    struct Case {
        const char* name;
        std::function<void(const ContentCopy&)> edit;
        std::string what;
    };
    const Case cases[] = {
        {"escape in a key", [](auto& c) { c.Replace(kAnimals, "\"desc\":", "\"\\u001b[2J\\u009b31m\\u007f\":"); },
         "\\x1B[2J\\u009B31m\\x7F"},
        {"escape in a folder name", [](auto& c) { fs::create_directory(c.Dir() / "packs/a\x1b]0;b\x07"); },
         "packs/a\\x1B]0;b\\x07/pack.json"},
        {"huge number", [](auto& c) { c.Replace("levels.json", "\"moveLimit\": 4", "\"moveLimit\": 1" + std::string(5u << 20, '0')); },
         "more bytes)"},
    };
    for (const Case& c : cases) {
        const ContentCopy copy;
        c.edit(copy);
        const ContentLoadResult result = LoadContent(copy.Dir());
        ASSERT_FALSE(result.errors.empty()) << c.name;
        bool found = false;
        for (const std::string& error : result.errors) {
            EXPECT_FALSE(HoldsControlCharacter(error)) << c.name << ": " << error;
            // Holds for the whole line, place included, and for each error of the load, not just
            // the expected one.
            EXPECT_LE(error.size(), 450u) << c.name;
            found = found || error.find(c.what) != std::string::npos;
        }
        EXPECT_TRUE(found) << c.name << ": expected " << c.what << " among:" << Joined(result.errors);
    }
}

TEST(LoadContent, ABrokenStringTableIsReportedOnceNotAtEveryReference) {
    const ContentCopy copy;
    copy.Replace("strings/cards.csv", "key,English,French,Spanish", "key,English");
    const ContentLoadResult result = LoadContent(copy.Dir());
    // Cards in both packs refer to this table, yet its wrong header is the one error: entries that
    // cannot be looked up in a table already reported are not reported again.
    ASSERT_EQ(result.errors.size(), 1u) << Joined(result.errors);
    EXPECT_TRUE(result.errors[0].starts_with("strings/cards.csv: line 1: ")) << result.errors[0];
}

TEST(LoadContent, MissingFolderIsOneError) {
    const ContentCopy copy;
    const ContentLoadResult result = LoadContent(copy.Dir() / "nowhere");
    EXPECT_EQ(result.content, nullptr);
    // The load stops at the missing folder and does not go on to report the files that would be in
    // it.
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find("content folder not found"), std::string::npos);
}

TEST(RunContentCheck, SummarisesSoundContent) {
    std::ostringstream out;
    // The result follows the convention for exit codes, 0 for success and 1 for failure, with the
    // details going to the stream.
    EXPECT_EQ(RunContentCheck(kFixtureContent, out), 0);
    EXPECT_EQ(out.str(), "content OK: 2 packs, 7 cards, 3 levels, 2 string tables\n");
}

// The header was all that was checked: a picture whose body is damaged passed and showed white.
TEST(RunContentCheck, RefusesAPictureWhoseBodyCannotBeDecoded) {
    const ContentCopy copy;
    const std::string png = ReadFile(copy.Dir() / "packs/animals/dog.png");
    // The signature takes 8 bytes and the IHDR chunk 25, so 40 bytes keep the complete header and
    // lose the picture data. The size can still be read, but decoding fails.
    copy.Write("packs/animals/dog.png", png.substr(0, 40));
    std::ostringstream out;
    EXPECT_EQ(RunContentCheck(copy.Dir(), out), 1);
    EXPECT_NE(out.str().find("packs/animals/dog.png: PNG cannot be decoded"), std::string::npos) << out.str();
    EXPECT_TRUE(LoadContent(copy.Dir()).content) << "a start reads the header only";
}

TEST(RunContentCheck, PrintsEveryErrorAndFails) {
    const ContentCopy copy;
    copy.Remove("packs/animals/dog.png");
    std::ostringstream out;
    EXPECT_EQ(RunContentCheck(copy.Dir(), out), 1);
    // Compares the whole output, so the wording, the order of the lines and the singular "1 error"
    // are all fixed here.
    EXPECT_EQ(out.str(),
              "packs/animals/pack.json: cards[1].picture: file \"dog.png\" not found\n"
              "content check failed: 1 error\n");
}

// Two playable cards under one name in a language were both "Sun", with one clip for both.
TEST(RunContentCheck, RefusesTwoPlayableCardsWithOneNameInALanguage) {
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        const char* line;  // empty: the content passes
    };
    // The names of cat are "Chat" in French and "Gato" in Spanish. The second row shows that
    // capitals make no difference. The third gives plum the same word in English and French, which
    // passes because names are compared within one language. The clash is reported once, at the
    // animals card, and not again at plum.
    const Case cases[] = {
        {"SameInOneLanguage", "plum,Plum,Prune,Ciruela", "plum,Plum,Chat,Ciruela",
         "packs/animals/pack.json: card \"cat\" of pack \"animals\": French name \"Chat\" is also that of card \"plum\" "
         "of pack \"fruits\""},
        {"SameButForCapitals", "plum,Plum,Prune,Ciruela", "plum,Plum,Prune,gato",
         "packs/animals/pack.json: card \"cat\" of pack \"animals\": Spanish name \"Gato\" is also that of card \"plum\" "
         "of pack \"fruits\""},
        {"OneWordInTwoLanguages", "plum,Plum,Prune,Ciruela", "plum,Plum,Plum,Ciruela", ""},
    };
    for (const Case& c : cases) {
        const ContentCopy copy;
        copy.Replace("strings/cards.csv", c.from, c.to);
        std::ostringstream out;
        const std::string line = c.line;
        // The row's expected line decides the result too: with an empty one the check must return
        // 0, and the output is then left to other tests.
        EXPECT_EQ(RunContentCheck(copy.Dir(), out), line.empty() ? 0 : 1) << c.name;
        if (!line.empty()) {
            EXPECT_EQ(out.str(), line + "\ncontent check failed: 1 error\n") << c.name;
        }
    }
}

// Unlike a BrokenCase, this damage must not stop a load. The text is compared with the whole
// output, so a row lists each error it causes, separated by line breaks and without one at the
// end.
struct SpeechFault {
    const char* name;
    std::function<void(const ContentCopy&)> make;
    std::string line;  // the error lines expected
};

void PrintTo(const SpeechFault& c, std::ostream* os) { *os << c.name; }

class SpeechCheck : public ::testing::TestWithParam<SpeechFault> {};

// The check names the clip's file, the card and the language; the game itself still loads.
TEST_P(SpeechCheck, ReportsTheClipAndItsCard) {
    const ContentCopy copy;
    GetParam().make(copy);
    // Speech clips are looked at by the check and not by the load, so a bad clip must not keep the
    // game from starting.
    EXPECT_NE(LoadContent(copy.Dir()).content, nullptr);
    std::ostringstream out;
    EXPECT_EQ(RunContentCheck(copy.Dir(), out), 1);
    const std::string& line = GetParam().line;
    // The last line has no line break of its own, hence the + 1: the row with three lines holds
    // two breaks and gives "3 errors", while a single line gives "1 error".
    const auto count = std::count(line.begin(), line.end(), '\n') + 1;
    EXPECT_EQ(out.str(), fmt::format("{}\ncontent check failed: {} error{}\n", line, count, count == 1 ? "" : "s"));
}

// No name generator is given, so gtest numbers these tests, and the names in the rows appear in
// the output through PrintTo.
INSTANTIATE_TEST_SUITE_P(Cases, SpeechCheck, ::testing::Values(
    SpeechFault{"Missing", [](const ContentCopy& c) { c.Remove("speech/fr/dog.ogg"); },
                "speech/fr/dog.ogg: card \"dog\" of pack \"animals\": French clip not found; tools/make-speech makes it"},
    SpeechFault{"Truncated", [](const ContentCopy& c) {
                    // The first 200 bytes still identify the file as Ogg Vorbis, so the fault
                    // comes later, where the set-up header breaks off.
                    c.Write("speech/es/pear.ogg", ReadFile(c.Dir() / "speech/es/pear.ogg").substr(0, 200));
                },
                "speech/es/pear.ogg: card \"pear\" of pack \"fruits\": Spanish clip cannot be played: "
                "Ogg Vorbis set-up header is damaged: it ends inside codebook 0"},
    SpeechFault{"NotSound", [](const ContentCopy& c) { c.Write("speech/en/cat.ogg", "not a sound"); },
                "speech/en/cat.ogg: card \"cat\" of pack \"animals\": English clip cannot be played: "
                "not a WAV or Ogg Vorbis file"},
    SpeechFault{"Folder", [](const ContentCopy& c) {
                    // The clip has to go first, since a folder cannot be made under the name of an
                    // existing file.
                    c.Remove("speech/en/bird.ogg");
                    fs::create_directory(c.Dir() / "speech/en/bird.ogg");
                },
                "speech/en/bird.ogg: card \"bird\" of pack \"animals\": English clip is not a file"},
    SpeechFault{"NameOutsideTheFolder", [](const ContentCopy& c) {
                    // The reference splits at its first slash into table "cards" and entry
                    // "../plum". As a clip name that entry would point out of the language's
                    // folder, which the check refuses once for each of the three languages.
                    c.Replace("packs/fruits/pack.json", "\"cards/plum\"", "\"cards/../plum\"");
                    // Adds the matching entry, so the reference resolves and the content loads.
                    // Without it the load itself would fail on a missing string.
                    c.Write("strings/cards.csv", ReadFile(c.Dir() / "strings/cards.csv") + "../plum,Plum,Prune,Ciruela\n");
                },
                "speech/en: card \"plum\" of pack \"fruits\": name \"cards/../plum\" cannot name a clip file\n"
                "speech/fr: card \"plum\" of pack \"fruits\": name \"cards/../plum\" cannot name a clip file\n"
                "speech/es: card \"plum\" of pack \"fruits\": name \"cards/../plum\" cannot name a clip file"}));

TEST(ShippedContent, LoadsWithoutErrors) {
    const ContentLoadResult result = LoadContent(TWINFLIP_CONTENT);
    // Comes first because the lines below use the content without a null check; a load without
    // errors is expected to provide it.
    ASSERT_TRUE(result.errors.empty()) << Joined(result.errors);
    EXPECT_GE(result.content->levels.size(), 2u);
    EXPECT_FALSE(result.content->playableCardCollection.empty());
}

// A pack left out of the menu is never played, and a Hard board draws 10 different cards.
TEST(ShippedContent, EveryPackIsOfferedAndFillsAHardBoard) {
    const ContentLoadResult result = LoadContent(TWINFLIP_CONTENT);
    ASSERT_NE(result.content, nullptr) << Joined(result.errors);
    const auto& playable = result.content->playableCardCollection;
    // The loop variable must be a reference: the playable list holds pointers to the elements of
    // packs, and the address of a copy would not be found among them.
    for (const CardCollection& pack : result.content->packs) {
        EXPECT_NE(std::find(playable.begin(), playable.end(), &pack), playable.end()) << pack.assetName;
        EXPECT_GE(pack.cardDatas.size(), 10u) << pack.assetName;
    }
}

// The story only gets harder, and every level can be lost: a limit of 0 or less means none.
TEST(ShippedContent, StoryLevelsNeverFallInDifficultyAndAllHaveAMoveLimit) {
    const ContentLoadResult result = LoadContent(TWINFLIP_CONTENT);
    ASSERT_NE(result.content, nullptr) << Joined(result.errors);
    const std::vector<LevelData>& levels = result.content->levels;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Messages count levels from 1, while the errors of the loader count from 0, so "level 1"
        // here is levels[0] there.
        EXPECT_GT(levels[i].moveLimit, 0) << "level " << i + 1;
        if (i > 0) {
            // Compares the numeric values of the enum, so its order is part of the rule.
            // Neighbouring levels may be equally hard.
            EXPECT_GE(levels[i].difficulty, levels[i - 1].difficulty) << "level " << i + 1;
        }
    }
    // front() and back() need at least one level, which a loaded content has, because an empty
    // list is refused. Together with the rising order this fixes both ends of the story.
    EXPECT_EQ(levels.front().difficulty, VeryEasy);
    EXPECT_EQ(levels.back().difficulty, Hard);
}

TEST(ShippedContent, EveryPackAndCardIsNamedInEveryLocale) {
    const ContentLoadResult result = LoadContent(TWINFLIP_CONTENT);
    ASSERT_NE(result.content, nullptr) << Joined(result.errors);
    const Localization& localization = result.content->localization;
    for (const CardCollection& pack : result.content->packs) {
        // Starts with the pack's own name and adds the cards' names, so one loop checks them all.
        // Descriptions are left out, as a card may have none.
        std::vector<LocalizedString> names{pack.localIdentification};
        for (const CardData* card : pack.cardDatas) names.push_back(card->localIdentification);
        for (const LocalizedString& name : names) {
            // The three locales are English, French and Spanish, used here by number; a fourth
            // language would need this bound raised.
            for (int locale = 0; locale < 3; ++locale) {
                EXPECT_FALSE(localization.GetLocalizedString(name, locale).empty()) << name.entry << " " << locale;
            }
        }
    }
}

}  // namespace
}  // namespace tf
