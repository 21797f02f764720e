#include "NcReadBudget.h"

#include <algorithm>

NcReadBudget::NcReadBudget(const AVIOInterruptCB* stop)
{
    if (stop)
        m_stop = *stop;
    start();
}

AVIOInterruptCB NcReadBudget::callback()
{
    return AVIOInterruptCB { &NcReadBudget::interruptProc, this };
}

int64_t NcReadBudget::bytesRead() const
{
    return m_input && m_input->pb ? m_input->pb->bytes_read : 0;
}

std::atomic<int64_t> NcReadBudget::s_bound { NcReadBudget::kBytes };

namespace {
int64_t sum(int64_t a, int64_t b)
{
    return a > INT64_MAX - b ? INT64_MAX : a + b;
}
} // namespace

void NcReadBudget::start()
{
    // The error a job ended by the budget left is its own, not the file's: the next job reads on.
    if ((m_spent || m_gaveWay) && m_input && m_input->pb && m_input->pb->error == AVERROR_EXIT)
        m_input->pb->error = 0;
    m_from = bytesRead();
    m_limit = sum(m_from, bound());
    m_spent = false;
    m_giveWay = nullptr;
    m_gaveWay = false;
}

void NcReadBudget::narrow(int64_t bytes)
{
    m_limit = std::min(m_limit, sum(m_from, bytes));
}

void NcReadBudget::startSeek(const std::function<bool()>* giveWay)
{
    start();
    m_giveWay = giveWay;
    // The size as it stands now: a file still being written has grown since its open.
    const int64_t size = m_input && m_input->pb ? avio_size(m_input->pb) : -1;
    if (size > 0)
        m_limit = sum(m_limit, size);
}

int NcReadBudget::interruptProc(void* opaque)
{
    auto* self = static_cast<NcReadBudget*>(opaque);
    if (self->m_stop.callback && self->m_stop.callback(self->m_stop.opaque))
        return 1;
    if (!self->m_gaveWay && self->m_giveWay && (*self->m_giveWay)())
        self->m_gaveWay = true;
    // Before the input has its I/O context (while it opens the file) nothing has been read.
    if (self->bytesRead() > self->m_limit)
        self->m_spent = true;
    return self->m_spent || self->m_gaveWay ? 1 : 0;
}
