#pragma once

#include "convertState.h"

class CAVEncodeParam;

// Turns one segment into one output file, or feeds segments one at a time into one merged file.
// Paths are UTF-8. Progress reaches the caller's callback on the converter's worker thread.
class IAVConverter
{
public:
    virtual ~IAVConverter() = default;

    // Opens and starts a conversion; false when it cannot start (nothing is reported then).
    virtual bool StartConvert(const char* source, const char* output, CAVEncodeParam* param, void* user,
        ConvertProgressCallback callback, bool async)
        = 0;
    // Ends a running conversion and waits for its worker (its last report is convertStopped).
    virtual void StopConvert() = 0;
    virtual bool StartMerger(const char* output, CAVEncodeParam* param) = 0;
    // Appends one segment to the merged file; only after the previous task reported its end.
    virtual bool AddMergerTask(
        const char* source, CAVEncodeParam* param, void* user, ConvertProgressCallback callback)
        = 0;
    // Closes the merged file (finished only when every task handed in completed). wait: the user's
    // stop of a running task, whose worker is waited for.
    virtual void StopMerger(bool wait) = 0;
    // The task handed in next is the last: once it completes, the merged file is finished before the
    // task reports its end, so a file that cannot be finished (a full disk) reports convertFailed.
    virtual void MarkLastMergerTask() = 0;
};

IAVConverter* CreateAVConverter();
void DestroyAVConverter(IAVConverter* converter);
