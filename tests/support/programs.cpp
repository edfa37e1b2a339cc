/*
 * Checks for outside programs and runs them with a changed environment. OnPath only asks whether a
 * file of that name exists, not whether it can be executed. RunProgram passes pointers into the
 * caller's strings, so nothing is copied, and blocks until the child ends.
 */
#include "support/programs.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace tf::test {

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string entries = path;
    // With `<=` an empty last entry is still read: for "/bin:" start reaches 5, the size, and the
    // program is looked up in the current folder.
    for (std::size_t start = 0; start <= entries.size();) {
        const std::size_t end = std::min(entries.find(':', start), entries.size());
        if (std::filesystem::exists(std::filesystem::path(entries.substr(start, end - start)) / program)) return true;
        start = end + 1;
    }
    return false;
}

int RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv) {
    std::vector<char*> args, env;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The extra entries replace any of the same name.
    const auto overridden = [&](const char* entry) {
        for (const std::string& e : extraEnv) {
            // The compared length includes the '=', so "HOME=/x" compares 5 characters and
            // replaces HOME but not HOMEPAGE.
            const std::size_t name = e.find('=') + 1;
            if (std::strncmp(entry, e.c_str(), name) == 0) return true;
        }
        return false;
    };
    for (char** e = environ; *e; ++e) {
        if (!overridden(*e)) env.push_back(*e);
    }
    for (const std::string& e : extraEnv) env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), env.data()) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace tf::test
