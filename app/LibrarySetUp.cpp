#include "LibrarySetUp.h"

#include <system_error>
#include <utility>

LibrarySetUp::LibrarySetUp(std::function<void()> work)
    : m_work(std::move(work))
{
}

LibrarySetUp::~LibrarySetUp()
{
    if (m_thread.joinable())
        m_thread.join();
}

void LibrarySetUp::begin()
{
    if (m_begun)
        return;
    try {
        m_thread = std::thread(m_work);
    } catch (const std::system_error&) {
        // No thread to spare: the first caller that needs the work runs it.
        return;
    }
    m_begun = true;
}

void LibrarySetUp::wait()
{
    if (m_thread.joinable()) {
        m_thread.join();
        return;
    }
    if (m_begun)
        return;
    m_begun = true;
    m_work();
}
