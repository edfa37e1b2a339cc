/*
 * Hands a condition's result back to the caller; on failure it first logs the fault with its
 * place, then asserts unless NDEBUG is defined.
 */
#include "platform/verify.h"

#include <cassert>
#include <string>

#include "platform/log.h"

namespace tf::detail {

bool Verify(bool holds, std::string_view fault, const char* file, int line) {
    if (holds) return true;
    Log::Error(std::string(file) + ":" + std::to_string(line) + ": " + std::string(fault));
    assert(false && "programming fault: the log line above names the fix");
    return false;
}

}  // namespace tf::detail
