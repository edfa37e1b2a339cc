/*
 * Builds small WAV and Ogg Vorbis streams byte by byte and checks what the audio loader makes of
 * them: samples, channel count, rate, length, or the text of the error. The WAV helpers stack up,
 * with a format body and sample bytes going into chunks and the chunks into a RIFF wrapper, and
 * optional arguments let a test declare a size that the bytes do not have. The Ogg tests start
 * from a recorded fixture and either damage it or put hand-made header pages behind its first
 * page. Refused data is mostly given to both the full decode and the lighter inspection, because
 * the two have to agree on what is playable.
 */
#include "platform/audio_clip_loader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <fstream>
#include <numeric>
#include <random>
#include <string_view>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/assets.h"

namespace tf {
namespace {

using Bytes = std::vector<std::uint8_t>;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

const std::filesystem::path kFixtures = std::filesystem::path(TWINFLIP_FIXTURES) / "audio";

// Low byte first, as RIFF and Vorbis lengths are stored: 8000 (0x1F40) becomes 0x40, 0x1F. Bits
// above the sixteenth are dropped by the casts.
void Put16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// The low half goes first, so 400 (0x190) becomes 0x90, 0x01, 0x00, 0x00.
void Put32(Bytes& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Writes the characters alone, with no length or terminator, so a three-letter chunk name must
// bring its own space, as in "fmt " and "cue ".
void PutTag(Bytes& out, std::string_view tag) { out.insert(out.end(), tag.begin(), tag.end()); }

// A chunk with its declared size (the real body size unless told) and the pad byte of odd sizes.
void PutChunk(Bytes& out, std::string_view tag, const Bytes& body, std::optional<std::uint32_t> declared = {}) {
    PutTag(out, tag);
    // A declared size changes only this field; the body below is still written whole, which is how
    // the truncation cases promise more bytes than follow.
    Put32(out, declared.value_or(static_cast<std::uint32_t>(body.size())));
    out.insert(out.end(), body.begin(), body.end());
    // The pad follows the real body size and is not counted in the size field. Without it the next
    // tag would start on an odd offset.
    if (body.size() % 2 == 1) out.push_back(0);
}

// The defaults describe plain 16-bit mono PCM at 8000 Hz, so a test can write {} for a valid
// format and name only the leading fields it cares about.
struct Format {
    Format(std::uint16_t tag = 1, std::uint16_t channels = 1, std::uint32_t rate = 8000, std::uint16_t bits = 16,
           std::optional<std::uint16_t> blockAlign = {})
        : tag(tag), channels(channels), rate(rate), bits(bits), blockAlign(blockAlign) {}

    // The WAV encoding code: 1 is integer PCM, 3 is IEEE float, and 0xFFFE says that the
    // sub-format decides.
    std::uint16_t tag;
    std::uint16_t channels;
    std::uint32_t rate;
    std::uint16_t bits;
    std::optional<std::uint16_t> blockAlign;  // computed unless told
};

// Lays out the 16 bytes of a basic format chunk; the order of the calls is the order of the fields
// in the file.
Bytes FormatBody(const Format& f) {
    Bytes body;
    // Bytes per frame over all channels: 2 channels of 24 bits give 6. The division rounds down,
    // so 12-bit mono would give 1 and 0 channels give 0; the reject cases for those pass their own
    // value, so that the field itself looks plausible.
    const std::uint16_t align = f.blockAlign.value_or(static_cast<std::uint16_t>(f.channels * f.bits / 8));
    Put16(body, f.tag);
    Put16(body, f.channels);
    Put32(body, f.rate);
    Put32(body, f.rate * align);
    Put16(body, align);
    Put16(body, f.bits);
    return body;
}

// The extensible form of a format chunk: the real encoding sits in its sub-format.
Bytes ExtensibleFormatBody(Format f, std::uint16_t subFormat) {
    // The format was taken by value, so the caller's tag is left alone; whatever tag it held is
    // replaced here.
    f.tag = 0xFFFE;
    Bytes body = FormatBody(f);
    // Size of the extension that follows: 2 bytes of valid bits, 4 of speaker mask and 16 of
    // sub-format id make 22. With the 16 basic bytes and this field the chunk body is 40 bytes.
    Put16(body, 22);
    Put16(body, f.bits);
    // Speaker mask: 3 is front left plus front right, 4 is front centre.
    Put32(body, f.channels == 2 ? 3 : 4);
    // The encoding code forms the first two bytes of the 16-byte sub-format id; the fixed tail
    // below supplies the other fourteen.
    Put16(body, subFormat);
    static constexpr std::uint8_t kGuidTail[] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00,
                                                 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    body.insert(body.end(), std::begin(kGuidTail), std::end(kGuidTail));
    return body;
}

// The RIFF size counts the WAVE tag and the chunks but not the eight bytes before them, so an
// empty chunk list still declares 4.
Bytes Riff(const Bytes& chunks) {
    Bytes out;
    PutTag(out, "RIFF");
    Put32(out, static_cast<std::uint32_t>(4 + chunks.size()));
    PutTag(out, "WAVE");
    out.insert(out.end(), chunks.begin(), chunks.end());
    return out;
}

// The ordinary well-formed file: format first, then data, both with honest sizes. Tests that need
// another order or a false size build their chunks themselves.
Bytes Wav(const Format& format, const Bytes& data) {
    Bytes chunks;
    PutChunk(chunks, "fmt ", FormatBody(format));
    PutChunk(chunks, "data", data);
    return Riff(chunks);
}

// The cast to unsigned keeps the two's complement bits, so -1 is written as 0xFF, 0xFF.
Bytes Samples16(std::initializer_list<std::int16_t> values) {
    Bytes out;
    for (std::int16_t v : values) Put16(out, static_cast<std::uint16_t>(v));
    return out;
}

// Copies the bit pattern instead of converting the value: 0.5f is 0x3F000000 and is written as
// 0x00, 0x00, 0x00, 0x3F.
Bytes Floats(std::initializer_list<float> values) {
    Bytes out;
    for (float v : values) Put32(out, std::bit_cast<std::uint32_t>(v));
    return out;
}

std::optional<DecodedAudio> Decode(const Bytes& bytes, std::string* error = nullptr) {
    return DecodeAudioMemory(bytes, error);
}

// --- Sample encodings --------------------------------------------------------------------------

struct EncodingCase {
    // Becomes the last part of the test's name, so it has to be unique in the suite and hold only
    // characters that GoogleTest accepts there.
    const char* name;
    Format format;
    Bytes data;
    // Interleaved by channel, in the order of the file.
    std::vector<std::int16_t> expected;
};

class WavEncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(WavEncodingTest, DecodesToSixteenBitSamples) {
    const EncodingCase& c = GetParam();
    std::string error;
    const std::optional<DecodedAudio> audio = Decode(Wav(c.format, c.data), &error);
    ASSERT_TRUE(audio) << error;
    EXPECT_EQ(audio->channels, c.format.channels);
    EXPECT_EQ(audio->sampleRate, static_cast<int>(c.format.rate));
    EXPECT_THAT(audio->samples, ElementsAreArray(c.expected));
}

// Unsigned 8-bit values are centred on 128 and scaled by 256, so 0xFF gives 127 * 256 = 32512 and
// 0x40 gives -64 * 256 = -16384. The 24- and 32-bit cases keep the top two bytes: 0x00, 0x01, 0x00
// is 1. Floats fit a scale of 32767 with rounding to nearest: 0.5 is 16383.5 and gives 16384,
// -0.25 gives -8192. Values beyond 1 stop at plus or minus 32767, and NaN becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Encodings, WavEncodingTest,
    ::testing::Values(
        EncodingCase{"Unsigned8", {1, 1, 8000, 8}, {0x00, 0x80, 0xFF, 0x40}, {-32768, 0, 32512, -16384}},
        EncodingCase{"Signed16Stereo", {1, 2, 44100, 16}, Samples16({1, -1, 32767, -32768}),
                     {1, -1, 32767, -32768}},
        EncodingCase{"Signed24KeepsTopBits", {1, 1, 48000, 24},
                     {0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x80, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0xFF},
                     {32767, -32768, 1, -1}},
        EncodingCase{"Signed32KeepsTopBits", {1, 1, 96000, 32},
                     {0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x02, 0x00},
                     {32767, -32768, 2}},
        EncodingCase{"Float32ClampsAndSilencesNaN", {3, 2, 11025, 32},
                     Floats({1.0f, -1.0f, 0.5f, 0.0f, 2.0f, -7.0f, NAN, -0.25f}),
                     {32767, -32767, 16384, 0, 32767, -32767, 0, -8192}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both rounds carry the same outer tag, 0xFFFE, and one stereo frame of data, once as integers and
// once as floats.
TEST(WavDecodingTest, ExtensibleFormatsReadTheirSubFormat) {
    for (auto [subFormat, data, expected] :
         {std::tuple{std::uint16_t{1}, Samples16({100, -100}), std::vector<std::int16_t>{100, -100}},
          std::tuple{std::uint16_t{3}, Floats({0.5f, -0.5f}), std::vector<std::int16_t>{16384, -16384}}}) {
        // The width must suit the sub-format: Samples16 writes two bytes a sample, Floats writes
        // four.
        const std::uint16_t bits = subFormat == 1 ? 16 : 32;
        Bytes chunks;
        PutChunk(chunks, "fmt ", ExtensibleFormatBody({1, 2, 22050, bits}, subFormat));
        PutChunk(chunks, "data", data);
        std::string error;
        const std::optional<DecodedAudio> audio = Decode(Riff(chunks), &error);
        ASSERT_TRUE(audio) << "sub-format " << subFormat << ": " << error;
        EXPECT_THAT(audio->samples, ElementsAreArray(expected)) << "sub-format " << subFormat;
    }
}

// --- Length ------------------------------------------------------------------------------------

TEST(WavDecodingTest, LengthIsFramesOverRate) {
    struct Case {
        std::uint16_t channels;
        std::uint32_t rate;
        std::size_t frames;
        float seconds;
    };
    // Length depends on frames, not samples: 11025 stereo frames at 11025 Hz last one second
    // although they hold 22050 samples. The last case has an empty data chunk, which is accepted
    // as a sound of length 0, unlike a file without a data chunk.
    for (const Case& c : {Case{1, 8000, 4000, 0.5f}, Case{2, 11025, 11025, 1.0f}, Case{1, 44100, 441, 0.01f},
                          Case{2, 96000, 24000, 0.25f}, Case{1, 22050, 0, 0.0f}}) {
        // Two bytes for each 16-bit sample, all silent, since only the count matters here.
        const Bytes data(c.frames * c.channels * 2, 0);
        const std::optional<DecodedAudio> audio = Decode(Wav({1, c.channels, c.rate, 16}, data));
        ASSERT_TRUE(audio) << c.rate;
        EXPECT_EQ(audio->frameCount(), c.frames) << c.rate;
        EXPECT_FLOAT_EQ(audio->length, c.seconds) << c.rate;
    }
}

// A 16-bit stereo frame takes 4 bytes. The 6 bytes here hold one frame and a left sample with no
// right one, so only 1 and 2 remain.
TEST(WavDecodingTest, PartialLastFrameIsDropped) {
    const std::optional<DecodedAudio> audio = Decode(Wav({1, 2, 8000, 16}, {1, 0, 2, 0, 3, 0}));
    ASSERT_TRUE(audio);
    EXPECT_THAT(audio->samples, ElementsAreArray({1, 2}));
}

// --- Chunk walking -----------------------------------------------------------------------------

TEST(WavDecodingTest, ChunkWalkSkipsOtherChunksAndOddPadding) {
    const Bytes samples = Samples16({7, -7, 9});
    Bytes chunks;
    PutChunk(chunks, "LIST", {'I', 'N', 'F', 'O', 'x'});  // odd size: one pad byte follows
    PutChunk(chunks, "data", samples);                    // before its format, which is allowed
    // Three bytes and a pad: a walk that forgot the pad would look for the format chunk one byte
    // too early.
    PutChunk(chunks, "junk", Bytes(3, 0xEE));
    PutChunk(chunks, "fmt ", FormatBody({1, 1, 8000, 16}));
    // Comes after both needed chunks, so trailing extras must not disturb what was already found.
    PutChunk(chunks, "cue ", Bytes(5, 0));
    std::string error;
    const std::optional<DecodedAudio> audio = Decode(Riff(chunks), &error);
    ASSERT_TRUE(audio) << error;
    EXPECT_THAT(audio->samples, ElementsAreArray({7, -7, 9}));
}

TEST(WavDecodingTest, OddDataAtTheEndNeedsNoPadByte) {
    Bytes wav = Wav({1, 1, 8000, 8}, {0x80, 0x90, 0xA0});
    // The RIFF size was computed with the pad byte included, so it now declares one byte more than
    // the file holds. That must not count as truncation, because the three declared data bytes are
    // all there.
    wav.pop_back();  // the pad byte
    const std::optional<DecodedAudio> audio = Decode(wav);
    ASSERT_TRUE(audio);
    EXPECT_EQ(audio->frameCount(), 3u);
}

// --- Rejected data -----------------------------------------------------------------------------

struct RejectCase {
    const char* name;
    // The whole file as the decoder sees it, not only a chunk.
    Bytes bytes;
    const char* reason;  // part of the error message
};

// Unlike Wav, takes the format body as raw bytes and can declare a false data size, so that one
// chunk can be broken while the other stays sound.
Bytes WithChunks(const Bytes& formatBody, const Bytes& data, std::optional<std::uint32_t> declaredData = {}) {
    Bytes chunks;
    PutChunk(chunks, "fmt ", formatBody);
    PutChunk(chunks, "data", data, declaredData);
    return Riff(chunks);
}

// A file with a single chunk, for the cases where the format or the data is absent or the format
// itself is cut short.
Bytes OnlyChunk(std::string_view tag, const Bytes& body, std::optional<std::uint32_t> declared = {}) {
    Bytes chunks;
    PutChunk(chunks, tag, body, declared);
    return Riff(chunks);
}

class WavRejectTest : public ::testing::TestWithParam<RejectCase> {};

TEST_P(WavRejectTest, FailsWithAReason) {
    std::string error;
    EXPECT_FALSE(Decode(GetParam().bytes, &error));
    EXPECT_THAT(error, HasSubstr(GetParam().reason));
    // The content loader's check refuses it for the same reason, so it never loads and then fails to play.
    std::string inspectError;
    EXPECT_FALSE(InspectAudioMemory(GetParam().bytes, &inspectError));
    // The whole text is compared, not just the expected part, so a change of wording in one path
    // alone fails here.
    EXPECT_EQ(inspectError, error);
}

// Four bytes of valid data, shared by the cases whose fault lies elsewhere.
const Bytes kTwoSamples = Samples16({1, 2});

// The expected text shows which check has to speak up. FormatBody writes 16 bytes, so the
// extensible tag without its extension is too short, as is an 8-byte body for a plain format. In
// FrameSizeMismatch two 16-bit channels need 4 bytes a frame but the header says 3. DataSizeAbsurd
// declares 0xFFFFFFFF, which would wrap if it were added to an offset in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, WavRejectTest,
    ::testing::Values(
        RejectCase{"Empty", {}, "not a WAV or Ogg Vorbis"},
        RejectCase{"RiffWithoutWave", {'R', 'I', 'F', 'F', 4, 0, 0, 0}, "not a WAV or Ogg Vorbis"},
        RejectCase{"OtherFormat", {'f', 'L', 'a', 'C', 0, 0, 0, 34}, "not a WAV or Ogg Vorbis"},
        RejectCase{"NoChunks", Riff({}), "no format chunk"},
        RejectCase{"NoData", OnlyChunk("fmt ", FormatBody({})), "no sound data"},
        RejectCase{"NoFormat", OnlyChunk("data", kTwoSamples), "no format chunk"},
        RejectCase{"DataTruncated", WithChunks(FormatBody({}), kTwoSamples, 400), "'data' chunk is truncated"},
        RejectCase{"DataSizeAbsurd", WithChunks(FormatBody({}), kTwoSamples, 0xFFFFFFFF),
                   "'data' chunk is truncated"},
        RejectCase{"FormatTruncated", OnlyChunk("fmt ", {1, 0, 1, 0}, 16), "'fmt ' chunk is truncated"},
        RejectCase{"FormatTooShort", WithChunks({1, 0, 1, 0, 0x40, 0x1F, 0, 0}, kTwoSamples), "too short"},
        RejectCase{"ExtensibleTooShort", WithChunks(FormatBody({0xFFFE, 1, 8000, 16}), kTwoSamples),
                   "extensible format chunk is too short"},
        RejectCase{"Compressed", WithChunks(FormatBody({2, 1, 8000, 4}), kTwoSamples), "compressed"},
        RejectCase{"NoChannels", WithChunks(FormatBody({1, 0, 8000, 16, 2}), kTwoSamples), "0 channels"},
        RejectCase{"SixChannels", WithChunks(FormatBody({1, 6, 8000, 16}), kTwoSamples), "6 channels"},
        RejectCase{"NoRate", WithChunks(FormatBody({1, 1, 0, 16}), kTwoSamples), "sample rate 0"},
        RejectCase{"AbsurdRate", WithChunks(FormatBody({1, 1, 1000000000, 16}), kTwoSamples), "out of range"},
        RejectCase{"TwelveBits", WithChunks(FormatBody({1, 1, 8000, 12, 2}), kTwoSamples), "12 bits"},
        RejectCase{"NoBits", WithChunks(FormatBody({1, 1, 8000, 0, 2}), kTwoSamples), "0 bits"},
        RejectCase{"DoubleFloat", WithChunks(FormatBody({3, 1, 8000, 64}), kTwoSamples), "float samples of 64"},
        RejectCase{"FrameSizeMismatch", WithChunks(FormatBody({1, 2, 8000, 16, 3}), kTwoSamples),
                   "frame size 3"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every cut and many corrupted copies of a valid file decode or fail cleanly, never reading
// outside the data (the sanitizer build checks that part).
TEST(WavDecodingTest, DamagedFilesNeverReadOutOfBounds) {
    // An odd chunk, an extensible format and 24-bit stereo data (60 bytes, or 10 frames of 6)
    // bring the padding, the sub-format and the three-byte samples into one file of 142 bytes.
    Bytes chunks;
    PutChunk(chunks, "LIST", Bytes(5, 'i'));
    PutChunk(chunks, "fmt ", ExtensibleFormatBody({1, 2, 8000, 24}, 1));
    PutChunk(chunks, "data", Bytes(60, 0x11));
    const Bytes wav = Riff(chunks);
    for (std::size_t cut = 0; cut < wav.size(); ++cut) {
        // An exact copy of the first bytes, so a read past the cut leaves the allocation, where a
        // sanitizer can see it; a shorter view into the full file would hide it.
        const Bytes head(wav.begin(), wav.begin() + static_cast<std::ptrdiff_t>(cut));
        std::string error;
        // Some cuts may still decode, and that is accepted. A failure, however, has to say why.
        if (!Decode(head, &error)) {
            EXPECT_FALSE(error.empty()) << "cut at " << cut;
        }
    }
    // A fixed seed makes each run damage the same bytes, so a reported round can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        // Starts again from the valid file, so damage does not pile up over the rounds. Up to
        // three bytes change, fewer when a position or a value repeats.
        Bytes damaged = wav;
        for (int flips = 0; flips < 3; ++flips)
            damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
        std::string error;
        if (!Decode(damaged, &error)) {
            EXPECT_FALSE(error.empty()) << "round " << round;
        }
    }
}

// --- Files -------------------------------------------------------------------------------------

class AudioFileTest : public ::testing::Test {
protected:
    // The random number keeps test processes that run at the same time from sharing a folder,
    // where one would delete the other's files.
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("twinflip_audio_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder);
    }
    // Takes the written files along, so a path returned by Write is good only within its own test.
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path Write(const std::string& name, const Bytes& bytes) {
        const std::filesystem::path file = folder / name;
        // The stream is a temporary that closes at the end of this statement, so the bytes are in
        // the file before the path is handed to a reader.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<std::streamsize>(bytes.size()));
        return file;
    }

    std::filesystem::path folder;
};

TEST_F(AudioFileTest, WavFileDecodesToTheLengthItsHeaderGives) {
    // 8000 bytes at 4 bytes a frame are 2000 frames, which at 8000 Hz last 0.25 s.
    const std::filesystem::path file = Write("tick.wav", Wav({1, 2, 8000, 16}, Bytes(8000, 0)));
    std::string error;
    const std::optional<DecodedAudio> audio = DecodeAudioFile(file, &error);
    ASSERT_TRUE(audio) << error;
    // No length is given here; the header read below has to fill it in.
    AudioClip clip{"tick", file};
    ASSERT_TRUE(ReadAudioClipHeader(clip, &error)) << error;
    EXPECT_FLOAT_EQ(audio->length, 0.25f);
    EXPECT_FLOAT_EQ(audio->length, clip.length);
}

// The loader once read only the header and took a WAV whose data was cut short; the game then
// could not play it.
TEST_F(AudioFileTest, ATruncatedWavIsRefusedByTheLoaderAsByTheDecoder) {
    // Eight bytes of samples under a declared size of 4000, with a valid format, so the header
    // alone gives no hint of the damage.
    Bytes wav = WithChunks(FormatBody({}), Samples16({1, 2, 3, 4}), 4000);
    const std::filesystem::path file = Write("cut.wav", wav);
    std::string decodeError, loadError;
    EXPECT_FALSE(DecodeAudioFile(file, &decodeError));
    AudioClip clip{"cut", file};
    EXPECT_FALSE(ReadAudioClipHeader(clip, &loadError));
    EXPECT_THAT(loadError, HasSubstr("'data' chunk is truncated"));
    EXPECT_EQ(loadError, decodeError);
}

TEST_F(AudioFileTest, MissingOrEmptyFilesFailWithAReason) {
    std::string error;
    // A missing file fails before its format is looked at, hence the different message. The empty
    // one below can be read and fails as empty bytes in memory do.
    EXPECT_FALSE(DecodeAudioFile(folder / "absent.wav", &error));
    EXPECT_EQ(error, "cannot be read");
    EXPECT_FALSE(DecodeAudioFile(Write("empty.wav", {}), &error));
    EXPECT_THAT(error, HasSubstr("not a WAV or Ogg Vorbis"));
}

// A WAV's length had no cap: a file of plain silence decoded to as many samples as it held.
TEST(WavDecodingTest, ASoundOfTooManySamplesIsRefusedBeforeDecoding) {
    struct Case {
        Format format;
        std::size_t frames;
        bool accepted;
    };
    // At 8 bits a sample is one byte, so the file is about as large as the count. The limit holds
    // over all channels: half of it plus one frame is too much in stereo. The last case has only
    // 1801 samples, but at 1 Hz they last 1801 s, just over 30 minutes.
    const Case cases[] = {
        {Format(1, 1, 48000, 8), kMaxAudioSamples, true},
        {Format(1, 1, 48000, 8), kMaxAudioSamples + 1, false},
        {Format(1, 2, 48000, 8), kMaxAudioSamples / 2 + 1, false},
        // Few samples at a very low rate are still an endless sound.
        {Format(1, 1, 1, 8), 30 * 60 + 1, false},
    };
    for (const Case& c : cases) {
        // 128 is silence in unsigned 8-bit samples.
        const Bytes wav = Wav(c.format, Bytes(c.frames * c.format.channels, 128));
        std::string error;
        const std::optional<AudioInfo> info = InspectAudioMemory(wav, &error);
        EXPECT_EQ(info.has_value(), c.accepted) << c.frames << " frames: " << error;
        EXPECT_EQ(Decode(wav, &error).has_value(), c.accepted) << c.frames << " frames";
        if (info) {
            // Samples are counted over all channels, not in frames.
            EXPECT_EQ(info->samples, c.frames * c.format.channels);
        }
    }
}

// --- Ogg Vorbis --------------------------------------------------------------------------------

// Root mean square of one channel, on the 16-bit scale.
double ChannelLevel(const DecodedAudio& audio, int channel) {
    // Samples are interleaved, so the sum starts at the channel's own first sample and steps by
    // the channel count. The audio needs at least one frame, since an empty one would divide zero
    // by zero.
    double sum = 0.0;
    for (std::size_t i = static_cast<std::size_t>(channel); i < audio.samples.size();
         i += static_cast<std::size_t>(audio.channels))
        sum += static_cast<double>(audio.samples[i]) * audio.samples[i];
    return std::sqrt(sum / static_cast<double>(audio.frameCount()));
}

TEST(OggDecodingTest, FixturesDecodeToTheirToneAndLength) {
    struct Case {
        const char* file;
        int channels;
        int rate;
        std::size_t frames;
    };
    // The tone is a half-scale sine on the first channel (level 16384 / sqrt 2), the second is silent.
    for (const Case& c : {Case{"tone_mono_22050.ogg", 1, 22050, 11025},
                          Case{"tone_stereo_44100.ogg", 2, 44100, 11025}}) {
        std::string error;
        const std::optional<DecodedAudio> audio = DecodeAudioFile(kFixtures / c.file, &error);
        ASSERT_TRUE(audio) << c.file << ": " << error;
        EXPECT_EQ(audio->channels, c.channels) << c.file;
        EXPECT_EQ(audio->sampleRate, c.rate) << c.file;
        EXPECT_EQ(audio->frameCount(), c.frames) << c.file;
        // 11025 frames give 0.5 s at 22050 Hz and 0.25 s at 44100 Hz.
        EXPECT_FLOAT_EQ(audio->length, static_cast<float>(c.frames) / static_cast<float>(c.rate)) << c.file;
        // Vorbis is lossy, so the level may differ by about 5 percent, and the silent second
        // channel below need not be exactly zero.
        EXPECT_NEAR(ChannelLevel(*audio, 0), 11585.0, 600.0) << c.file;
        if (c.channels == 2) {
            EXPECT_LT(ChannelLevel(*audio, 1), 300.0) << c.file;
        }
        AudioClip clip{c.file, kFixtures / c.file};
        ASSERT_TRUE(ReadAudioClipHeader(clip, &error)) << error;
        EXPECT_NEAR(audio->length, clip.length, 0.001f) << c.file;
    }
}

// The decoder library sizes its copy of the comments from the declared lengths unchecked; an
// overflowing count made it write through a null pointer.
TEST(OggDecodingTest, ACommentHeaderDeclaringMoreThanItHoldsIsRefused) {
    std::ifstream in(kFixtures / "tone_mono_22050.ogg", std::ios::binary);
    const Bytes ogg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A Vorbis comment header opens with packet type 3 and the word "vorbis"; the search finds
    // where it lies in the file.
    const std::string_view tag = "\x03vorbis";
    const auto header = std::search(ogg.begin(), ogg.end(), tag.begin(), tag.end());
    ASSERT_NE(header, ogg.end());
    // Offset of the four-byte vendor text length, which comes right after the tag. The text
    // follows it, and then the four-byte comment count.
    const auto vendorAt = static_cast<std::size_t>(header - ogg.begin()) + tag.size();
    // Reads only the low two bytes of the length, enough for a vendor text shorter than 65536
    // bytes.
    const std::size_t vendorLength = ogg[vendorAt] | ogg[vendorAt + 1] << 8;
    struct Case {
        std::size_t at;
        std::uint8_t value;
        std::size_t keep;  // bytes of the file kept
        const char* reason;
    };
    // A length within reason but past the end of a file cut short made it allocate that much.
    for (const Case& c : {Case{vendorAt, 0xE3, ogg.size(), "the vendor text declares"},
                          Case{vendorAt + 4 + vendorLength, 0xE3, ogg.size(), "comments in"},
                          Case{vendorAt + 2, 0x20, vendorAt + 8, "the vendor text declares"}}) {
        Bytes damaged(ogg.begin(), ogg.begin() + static_cast<std::ptrdiff_t>(c.keep));
        // Overwrites two neighbouring bytes. In the low half of a length they add 0xE3E3, or
        // 58339; in the high half 0x2020 makes it at least 538968064, while the third case keeps
        // only four bytes after the length field. Both positions must lie within the kept bytes.
        for (std::size_t i = 0; i < 2; ++i) damaged[c.at + i] = c.value;
        std::string error;
        EXPECT_FALSE(Decode(damaged, &error)) << c.reason;
        EXPECT_THAT(error, HasSubstr(c.reason));
        EXPECT_FALSE(InspectAudioMemory(damaged, &error)) << c.reason;
    }
}

// The fixture's first page (the identification header), then one page for each byte string, as
// one segment; a string of 255 bytes carries its packet on to the next page, which does not say so.
Bytes OggWithPages(const std::vector<Bytes>& pages) {
    std::ifstream in(kFixtures / "tone_mono_22050.ogg", std::ios::binary);
    const Bytes ogg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // An Ogg page header has 27 fixed bytes, the last of which counts the segments; a table with
    // one size byte for each segment follows.
    const auto lacing = ogg.begin() + 27;
    // The page ends after the table and the sum of its sizes: one segment of 30 bytes would end it
    // at 27 + 1 + 30 = 58. The starting value sets the type of the sum, which would soon overflow
    // in a byte.
    const auto firstPage = lacing + ogg[26] + std::accumulate(lacing, lacing + ogg[26], std::ptrdiff_t{0});
    Bytes out(ogg.begin(), firstPage);
    for (const Bytes& page : pages) {
        // Copies the header up to, but not including, the segment count, so the new page belongs
        // to the same stream. Page number and checksum stay those of the first page, so the cases
        // below rely on a reader that does not refuse pages over them.
        out.insert(out.end(), firstPage, firstPage + 26);
        // Of the 26 bytes just added, the one 21 from the end is byte 5, the flags. The copy would
        // otherwise claim to begin the stream again.
        out[out.size() - 21] = 0;  // no header flags
        out.push_back(1);
        // One size byte, so a page can hold at most 255 bytes; a longer string would get a false
        // size.
        out.push_back(static_cast<std::uint8_t>(page.size()));
        out.insert(out.end(), page.begin(), page.end());
    }
    return out;
}

// Lets a case spell out a header as a row of named fields.
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes joined;
    for (const Bytes& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// The decoder reads a length its packet ends inside as a huge or negative number; with the table
// of comments allocated and one comment failing, it freed the table's unset pointers.
TEST(OggDecodingTest, ACommentHeaderEndingInsideALengthIsRefused) {
    // Each group of four bytes is a length or a count, low byte first: none is an empty vendor
    // text and three announces three comments. Below, five is a whole comment of five letters,
    // while fill is only the length of one with 234.
    const Bytes tag{3, 'v', 'o', 'r', 'b', 'i', 's'}, none{0, 0, 0, 0}, three{3, 0, 0, 0};
    const Bytes five{5, 0, 0, 0, 'a', 'b', 'c', 'd', 'e'}, fill{234, 0, 0, 0};
    struct Case {
        const char* reason;
        std::vector<Bytes> pages;
    };
    // The first three cases break off after three of a number's four bytes. In the last, 7 + 4 + 4
    // + 4 + 234 + 2 is exactly 255 bytes, so the packet is marked as going on. Two bytes of the
    // length of comment 1 are on that page and the rest on the next, which is not flagged as a
    // continuation.
    const Case cases[] = {
        {"the vendor text length", {Join({tag, {0xFF, 0xFF, 0xFF}})}},
        {"the comment count", {Join({tag, none, {0xFF, 0xFF, 0xFF}})}},
        {"comment 1 length", {Join({tag, none, three, five, {1, 2, 3}})}},
        // The decoder ends a packet at a page that does not carry it on, half way through a length.
        {"comment 1 length", {Join({tag, none, three, fill, Bytes(234, 'y'), {0, 0}}), {0, 0, 0, 0, 0, 0, 1}}},
    };
    for (const Case& c : cases) {
        const Bytes ogg = OggWithPages(c.pages);
        std::string error;
        EXPECT_FALSE(Decode(ogg, &error)) << c.reason;
        EXPECT_THAT(error, HasSubstr("comment header is damaged")) << c.reason;
        EXPECT_THAT(error, HasSubstr(c.reason));
        EXPECT_FALSE(InspectAudioMemory(ogg, &error)) << c.reason;
    }
}

// Writes fields least significant bit first, as the set-up header packs them.
class BitWriter {
public:
    // The bit count runs on across calls, so fields need not start on a byte: Put(5, 3) and then
    // Put(1, 1) give the single byte 0x0D. Bits of the value above the count are dropped, and the
    // count must not exceed 64. Returns the writer so that calls can be chained.
    BitWriter& Put(std::uint64_t value, int count) {
        for (int i = 0; i < count; ++i, ++bit_) {
            if (bit_ % 8 == 0) bytes_.push_back(0);
            bytes_.back() |= static_cast<std::uint8_t>(((value >> i) & 1u) << (bit_ % 8));
        }
        return *this;
    }
    // Unused high bits of the last byte are zero.
    const Bytes& bytes() const { return bytes_; }

private:
    Bytes bytes_;
    int bit_ = 0;
};

struct Codebook {
    std::uint32_t dimensions;
    std::uint32_t entries;
    int lookup = 0;  // 2: a value for each dimension of each entry
};

// A set-up header of these codebooks, each with all its code lengths in one ordered run, and
// nothing after them: every case here is refused within the codebooks.
Bytes SetupHeader(const std::vector<Codebook>& books) {
    BitWriter bits;
    // The header stores the number of codebooks less one in 8 bits, so the list needs 1 to 256 of
    // them.
    bits.Put(static_cast<std::uint64_t>(books.size() - 1), 8);
    for (const Codebook& book : books) {
        // The mark that opens a codebook, its dimensions and its entries, then the flag for
        // ordered lengths and the first code length less one, so 0 means one bit.
        bits.Put(0x564342, 24).Put(book.dimensions, 16).Put(book.entries, 24).Put(1, 1).Put(0, 5);
        // The run covers all the entries at once. Its size takes as many bits as the number of
        // entries needs: 17 for 65536. The lookup type follows in 4 bits.
        bits.Put(book.entries, std::bit_width(book.entries)).Put(static_cast<std::uint64_t>(book.lookup), 4);
        // Zero for the two 32-bit scale fields, the value width less one, and a flag. The table
        // that should come next is left out, so a reader runs off the end inside this codebook.
        if (book.lookup == 2) bits.Put(0, 64).Put(15, 4).Put(0, 1);  // 16-bit values, none of them written
    }
    return Join({{5, 'v', 'o', 'r', 'b', 'i', 's'}, bits.bytes()});
}

// The decoder builds tables of about entries times dimensions for each codebook from a few bytes
// that declare them: found by fuzzing, a file of 3.8 KB held a start for a second and more.
TEST(OggDecodingTest, ASetUpHeaderDeclaringHugeCodebooksIsRefusedBeforeTheDecoder) {
    // A complete comment header with no vendor text, no comments and the closing bit set, so that
    // reading gets as far as the set-up header.
    const Bytes comments{3, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 0, 0, 0, 0, 1};
    // 65536 * 16 = 1048576 values, exactly the limit for one codebook, so it is accepted on its
    // own.
    const Codebook wide{16, 65536};
    struct Case {
        const char* reason;
        std::vector<Codebook> books;
    };
    // Each case steps over one limit. The first has a harmless codebook 0, so the message must
    // name the right index. In the third, entries and dimensions are each allowed but their
    // product is not. Four wide books reach the total of 4194304 exactly, and the fifth takes it
    // to 5242880.
    const Case cases[] = {
        {"codebook 1 has 15179385 entries, more than 65536", {{1, 2}, {1, 15179385}}},
        {"codebook 0 has 300 dimensions, more than 256", {{300, 2}}},
        {"codebook 0 has 65536 entries of 64 dimensions, more than 1048576 values", {{64, 65536}}},
        {"codebooks up to codebook 4 hold 5242880 values, more than 4194304", {wide, wide, wide, wide, wide}},
        {"set-up header is damaged: it ends inside codebook 0", {{2, 4, 2}}},
    };
    for (const Case& c : cases) {
        const Bytes ogg = OggWithPages({comments, SetupHeader(c.books)});
        std::string error;
        EXPECT_FALSE(Decode(ogg, &error)) << c.reason;
        EXPECT_THAT(error, HasSubstr(c.reason));
        EXPECT_FALSE(InspectAudioMemory(ogg, &error)) << c.reason;
        EXPECT_THAT(error, HasSubstr(c.reason));
    }
    std::ifstream in(std::filesystem::path(TWINFLIP_FIXTURES) / "../../../fuzz/corpus/fuzz_wav/ogg_setup_codebook_entries",
                     std::ios::binary);
    const Bytes found{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that cannot be opened reads as no bytes at all; this stops the test there and not at
    // a puzzling message below.
    ASSERT_GT(found.size(), 3000u);
    std::string error;
    EXPECT_FALSE(Decode(found, &error));
    EXPECT_THAT(error, HasSubstr("codebook 5 has 15179385 entries"));
}

TEST(OggDecodingTest, DamagedStreamsFailOrDecodeWhatIsThere) {
    std::ifstream in(kFixtures / "tone_mono_22050.ogg", std::ios::binary);
    const Bytes ogg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GT(ogg.size(), 100u);
    std::string error;
    // Starts with the right four letters, so it passes for Ogg at first sight and has to fail in
    // the stream itself.
    EXPECT_FALSE(Decode({'O', 'g', 'g', 'S', 0, 2, 9, 9, 9}, &error));
    EXPECT_THAT(error, HasSubstr("not a valid Ogg Vorbis stream"));
    // The cuts leave only the opening mark, the first 60 bytes, a third of the file, and all but
    // its last byte.
    for (std::size_t cut : {std::size_t{4}, std::size_t{60}, ogg.size() / 3, ogg.size() - 1}) {
        const Bytes head(ogg.begin(), ogg.begin() + static_cast<std::ptrdiff_t>(cut));
        const std::optional<DecodedAudio> audio = Decode(head, &error);
        if (audio) {
            // Either outcome is accepted, but a partial decode may not be longer than the whole
            // tone, 11025 frames at 22050 Hz.
            EXPECT_LE(audio->length, 0.5f) << "cut at " << cut;
        }
    }
}

}  // namespace
}  // namespace tf
