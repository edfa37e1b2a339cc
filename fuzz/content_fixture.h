#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "data/content.h"
#include "fuzz_check.h"
#include "platform/log.h"
#include "platform/string_table_csv.h"

namespace tf::fuzz {

// A private copy of the test content folder in which one file takes each input in turn, so the
// input goes through the real loader with everything around it sound.
class ContentFixture {
public:
    explicit ContentFixture(std::filesystem::path replaced) : replaced_(std::move(replaced)) {
        namespace fs = std::filesystem;
        Log::SetEcho(false);
        root_ = fs::temp_directory_path() / ("twinflip-fuzz-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::copy(fs::path(TWINFLIP_FIXTURES) / "content_ok", root_, fs::copy_options::recursive);
    }
    ~ContentFixture() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    // Loads the folder with `data` as the replaced file and checks what every load promises.
    ContentLoadResult Load(const std::uint8_t* data, std::size_t size) const {
        {
            std::ofstream out(root_ / replaced_, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        }
        ContentLoadResult result = LoadContent(root_);
        FUZZ_CHECK((result.content != nullptr) == result.errors.empty());
        for (const std::string& error : result.errors) {
            FUZZ_CHECK(!error.empty());
            FUZZ_CHECK(error.find('\n') == std::string::npos);
            FUZZ_CHECK(IsValidUtf8(error));
        }
        return result;
    }

private:
    std::filesystem::path replaced_;
    std::filesystem::path root_;
};

}  // namespace tf::fuzz
