/*
 * Checks that the application reports a version that isn't empty.
 */
#include <gtest/gtest.h>

#include "platform/application.h"

TEST(Application, VersionComesFromTheBuild) { EXPECT_FALSE(tf::Application::Version().empty()); }
