#pragma once

// libc++ 14 still ships coroutines under <experimental/coroutine> for some configurations.
#if __has_include(<coroutine>)
#include <coroutine>
namespace bulwark::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace bulwark::coro
#else
#include <experimental/coroutine>
namespace bulwark::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace bulwark::coro
#endif
