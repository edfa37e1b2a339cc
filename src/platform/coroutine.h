#pragma once

// The coroutine support library under its standard name, or under the pre-standard one where a
// standard library still ships only that (the compiler's coroutines work the same with either).
#if __has_include(<coroutine>)
#include <coroutine>
namespace tf::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace tf::co
#else
#include <experimental/coroutine>
namespace tf::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace tf::co
#endif
