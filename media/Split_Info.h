#pragma once

// How a media item would be split into pieces: mode 0 none, 1 every N minutes (or hours), 2 into N
// equal parts, 3 by chapters.
struct Split_Info
{
    int mode = 0;
    int every = 1;
    bool minutes = false;
    int parts = 1;

    bool operator==(const Split_Info& o) const
    {
        return mode == o.mode && every == o.every && minutes == o.minutes && parts == o.parts;
    }
};
