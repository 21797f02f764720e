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

void NcReadBudget::start(int64_t bytes)
{
    // The error a spent budget left is its own, not the file's: the next job (after a seek) reads on.
    if (m_spent && m_input && m_input->pb && m_input->pb->error == AVERROR_EXIT)
        m_input->pb->error = 0;
    m_limit = bytesRead() + bytes;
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
