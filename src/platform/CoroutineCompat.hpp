// g++ has <coroutine>; the web toolchain's libc++ only has <experimental/coroutine>.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace korvana::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace korvana::coro
#else
#include <experimental/coroutine>
namespace korvana::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace korvana::coro
#endif
