// Picture files: the PNG header check the content loader runs on every card and interface picture.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "fuzz_check.h"
#include "platform/assets.h"

namespace {

// The loader reads pictures from files, so each input becomes one.
struct PictureFile {
    PictureFile() : path(std::filesystem::temp_directory_path() / ("twinflip-fuzz-" + std::to_string(getpid()) + ".png")) {}
    ~PictureFile() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    std::filesystem::path path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const PictureFile file;
    std::ofstream(file.path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    tf::Sprite sprite{"fuzz", file.path};
    std::string error;
    if (!tf::ReadSpriteHeader(sprite, &error)) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(sprite.width >= 1 && sprite.width <= tf::kMaxSpriteSide);
    FUZZ_CHECK(sprite.height >= 1 && sprite.height <= tf::kMaxSpriteSide);
    return 0;
}
