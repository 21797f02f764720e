#pragma once

#include "NcConvertConfig.h"

#include <climits>
#include <cstdint>

// The edit record's setters as plain functions, one per row of NcConvertConfigSetters.def: the player's
// edit setters write its record through them, so they store and check values exactly as the converter's
// configuration does. Each answers whether the value was taken.
class NcConfigRows
{
public:
#define NC_SET1(Name, Type, field) static bool Name(NcConvertConfig& c, Type a);
#define NC_SET1_RANGE(Name, Type, field, lo, hi) static bool Name(NcConvertConfig& c, Type a);
#define NC_SET1_FLAG(Name, field) static bool Name(NcConvertConfig& c, int a);
#define NC_SET2(Name, Type, field1, field2) static bool Name(NcConvertConfig& c, Type a, Type b);
#define NC_SET_RATE(Name, num, den, lo, hi) static bool Name(NcConvertConfig& c, int a, int b);
#define NC_SET4(Name, Type, field1, field2, field3, field4)                                                  \
    static bool Name(NcConvertConfig& c, Type a, Type b, Type d, Type e);
#define NC_SLOT(Name, indexField, slot) static bool Name(NcConvertConfig& c, int a);
#include "NcConvertConfigSetters.def"
#undef NC_SLOT
#undef NC_SET4
#undef NC_SET_RATE
#undef NC_SET2
#undef NC_SET1_FLAG
#undef NC_SET1_RANGE
#undef NC_SET1
};
