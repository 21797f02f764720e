#pragma once

// Size of one nine-grid corner of a skin image, in logical pixels.
struct rectSize
{
    int width = 0;
    int height = 0;
};
