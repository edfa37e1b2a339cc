#include <cstdio>
#include <cstring>

#include "platform/application.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("twinflip %.*s\n", static_cast<int>(tf::Application::Version().size()),
                        tf::Application::Version().data());
            return 0;
        }
    }
    return 0;
}
