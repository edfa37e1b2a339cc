#pragma once

#include <string>
#include <vector>

namespace tf::test {

// True when `program` is found in one of the folders of PATH.
bool OnPath(const std::string& program);

// Runs `argv` (never through a shell) with `extraEnv` ("NAME=value") replacing or adding to
// this process's environment, and waits for it; its exit code, or -1 when it did not exit.
int RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv);

}  // namespace tf::test
