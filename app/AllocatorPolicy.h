#pragma once

// The memory allocator's settings for this program, applied once at start-up before any thread is made.
class AllocatorPolicy
{
public:
    // Heaps the C library's allocator may keep for all threads together.
    static const int kArenas = 1;

    // False where the allocator does not take the setting (another C library, a sanitizer's allocator).
    static bool apply();
};
