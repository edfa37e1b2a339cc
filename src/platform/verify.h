#pragma once

#include <string_view>

// A programming fault: a debug build stops at it; a release build logs the message (which names
// the fix) and the caller takes the safe return written after it.
//   if (!TF_VERIFY(state, "start the routine with StartRoutine first")) return;
#define TF_VERIFY(condition, fault) ::tf::detail::Verify(static_cast<bool>(condition), (fault), __FILE__, __LINE__)

namespace tf::detail {
bool Verify(bool holds, std::string_view fault, const char* file, int line);
}  // namespace tf::detail
