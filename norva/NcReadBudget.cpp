#include "NcReadBudget.h"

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
    // The error a spent budget left is its own, not the file's: the next job (after a seek) reads on.
    if (m_spent && m_input && m_input->pb && m_input->pb->error == AVERROR_EXIT)
        m_input->pb->error = 0;
    m_limit = sum(bytesRead(), bound());
    m_spent = false;
}

void NcReadBudget::startSeek()
{
    start();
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
    // Before the input has its I/O context (while it opens the file) nothing has been read.
    if (self->bytesRead() > self->m_limit)
        self->m_spent = true;
    return self->m_spent ? 1 : 0;
}
