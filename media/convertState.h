#pragma once

// State passed with every progress report of a conversion or merge task.
enum convertState
{
    convertStopped = 1,
    convertFinished = 2,
    convertPreparing = 3,
    convertFailed = 4,
    convertProgress = 5
};

// Progress callback of the converter: percentage, the caller's user pointer, state. Runs on the
// converter's worker thread.
typedef void (*ConvertProgressCallback)(unsigned int percent, void* user, convertState state);
