#include "NorvaLibrary.h"

#include "NorvaCodec.h"

bool NorvaLibrary::SetGlobalFlags_Global(unsigned threadedDecoding, unsigned quietLog)
{
    return NcSetGlobalFlags_Global(threadedDecoding, quietLog) != 0;
}

bool NorvaLibrary::SetDataPath_Global(const char* path)
{
    return NcSetDataPath_Global(path) != 0;
}

bool NorvaLibrary::SetVideoFrameFormats_Global(const int* formats, int count)
{
    return NcSetVideoFrameFormats_Global(formats, count) != 0;
}

bool NorvaLibrary::SetInterrupt_Global(bool raised)
{
    return NcSetInterrupt_Global(raised ? 1 : 0) != 0;
}
