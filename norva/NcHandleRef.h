#pragma once

#include "NcGlobal.h"

// One exported call's hold on a handle: while it exists the handle is not deleted (a release waits for
// it), and on the passive kinds no other call runs on the same handle. Empty (false) when the pointer is
// not a live handle of that kind or is being released.
template <typename T> class NcHandleRef
{
public:
    NcHandleRef(void* handle, NcGlobal::Kind kind)
        : m_token(NcGlobal::hold(handle, kind))
        , m_object(m_token ? static_cast<T*>(handle) : nullptr)
    {
    }
    ~NcHandleRef() { NcGlobal::unhold(m_token); }
    NcHandleRef(NcHandleRef&& other) noexcept
        : m_token(other.m_token)
        , m_object(other.m_object)
    {
        other.m_token = nullptr;
        other.m_object = nullptr;
    }
    NcHandleRef(const NcHandleRef&) = delete;
    NcHandleRef& operator=(const NcHandleRef&) = delete;
    NcHandleRef& operator=(NcHandleRef&&) = delete;

    explicit operator bool() const { return m_object != nullptr; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    T* get() const { return m_object; }

private:
    void* m_token;
    T* m_object;
};
