#pragma once

#include "platform/log.h"

namespace tf::test {

// Keeps a test's expected errors off the console and starts it with an empty log.
class QuietLog {
public:
    QuietLog() {
        Log::SetEcho(false);
        Log::Clear();
    }
    ~QuietLog() {
        Log::Clear();
        Log::SetEcho(true);
    }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

}  // namespace tf::test
