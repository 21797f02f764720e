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

void NcReadBudget::start()
{
    // The error a spent budget left is its own, not the file's: the next job (after a seek) reads on.
    if (m_spent && m_input && m_input->pb && m_input->pb->error == AVERROR_EXIT)
        m_input->pb->error = 0;
    const int64_t bytes = bound();
    m_limit = bytesRead() > INT64_MAX - bytes ? INT64_MAX : bytesRead() + bytes;
    m_spent = false;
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
