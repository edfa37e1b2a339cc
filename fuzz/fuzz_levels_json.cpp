// The story's levels.json, through the content loader.
#include "content_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const tf::fuzz::ContentFixture fixture("levels.json");
    const tf::ContentLoadResult result = fixture.Load(data, size);
    if (!result.content) return 0;
    // What the story and the match setup rely on once the content is accepted.
    FUZZ_CHECK(!result.content->levels.empty());
    for (const tf::LevelData& level : result.content->levels) {
        FUZZ_CHECK(level.cardCollection != nullptr);
        FUZZ_CHECK(level.displayTimeAtBegin >= 0.0f);
        FUZZ_CHECK(level.difficulty >= tf::VeryEasy && level.difficulty <= tf::Hard);
    }
    return 0;
}
