// A pack's pack.json: its name reference, destroy sound and cards, through the content loader.
#include "content_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const tf::fuzz::ContentFixture fixture("packs/animals/pack.json");
    const tf::ContentLoadResult result = fixture.Load(data, size);
    if (!result.content) return 0;
    // The match setup indexes a pack by the digits of each card's asset name.
    for (const tf::CardCollection& pack : result.content->packs) {
        FUZZ_CHECK(!pack.cardDatas.empty());
        for (const tf::CardData* card : pack.cardDatas) FUZZ_CHECK(card->sprite != nullptr);
    }
    return 0;
}
