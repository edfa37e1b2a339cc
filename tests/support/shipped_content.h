#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "data/content.h"

namespace tf::test {

// The content folder the game ships, loaded once for every test that reads it.
inline const Content& ShippedContent() {
    static const std::unique_ptr<Content> content = [] {
        ContentLoadResult loaded = LoadContent(TWINFLIP_CONTENT);
        EXPECT_TRUE(loaded.errors.empty()) << loaded.errors.front();
        return std::move(loaded.content);
    }();
    return *content;
}

}  // namespace tf::test
