// game.json with the playable packs in menu order, through the content loader.
#include "content_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const tf::fuzz::ContentFixture fixture("game.json");
    const tf::ContentLoadResult result = fixture.Load(data, size);
    if (!result.content) return 0;
    // The menus and the short game draw from this list: never empty, never a missing pack.
    FUZZ_CHECK(!result.content->playableCardCollection.empty());
    for (const tf::CardCollection* pack : result.content->playableCardCollection) {
        FUZZ_CHECK(pack != nullptr && !pack->cardDatas.empty());
    }
    return 0;
}
