#pragma once

#include <filesystem>
#include <string>

namespace tf {

// A typeface of the content folder; the device backend loads the glyphs on first use.
struct Font {
    std::string name;
    std::filesystem::path file;
};

}  // namespace tf
