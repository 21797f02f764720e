#pragma once

// The wrappers' one rule for a call on a library handle: without a handle nothing is called and the
// answer is the failure value.
namespace handle_call {

// The library's answer, or none without a handle.
template <typename Result, typename Function, typename... Args>
Result forward(void* handle, Result none, Function function, Args... args)
{
    return handle ? Result(function(handle, args...)) : none;
}

// True when there is a handle and the library answered non-zero.
template <typename Function, typename... Args> bool succeeds(void* handle, Function function, Args... args)
{
    return handle && function(handle, args...) != 0;
}

} // namespace handle_call
