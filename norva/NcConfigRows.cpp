/*
 * Defines the setters that NcConfigRows declares by expanding the rows of
 * NcConvertConfigSetters.def into function bodies. Each row kind is a macro built on NC_ROW, which
 * tests the arguments, writes them into the caller's record and reports whether they were taken.
 * No state is kept here, so a setter touches only the record passed to it.
 */
#include "NcConfigRows.h"

#include <string>

namespace {
// As a non-template, this overload wins over the template below for a const char*, so a null
// pointer becomes an empty string instead of reaching std::string's assignment.
void store(std::string& field, const char* value)
{
    field = value ? value : "";
}

template <typename Field, typename Value> void store(Field& field, Value value)
{
    field = value;
}

// All three arguments must deduce to one type, so a row's bounds have to match its Type exactly.
// Both ends are included, and a NaN fails.
template <typename Value> bool inRange(Value value, Value lo, Value hi)
{
    return value >= lo && value <= hi;
}

// A frame rate num/den within lo..hi per second, in terms small enough for any encoder's time base; a
// zero numerator keeps the source's rate.
bool rateInRange(int num, int den, double lo, double hi)
{
    constexpr int kMaxTerm = 1000000;
    // Tested before the division, so 0/0 is accepted and lo does not apply.
    if (num == 0)
        return den >= 0;
    if (num < 0 || den <= 0 || num > kMaxTerm || den > kMaxTerm)
        return false;
    // The cast keeps the fraction: 30000/1001 gives about 29.97, not 29.
    const double rate = static_cast<double>(num) / den;
    return rate >= lo && rate <= hi;
}
} // namespace

// The check runs before body, so a refused value leaves the record unchanged. Params and
// multi-part bodies come in parentheses so that their commas do not split the macro's arguments.
#define NC_ROW(Name, params, check, body)                                                                    \
    bool NcConfigRows::Name params                                                                           \
    {                                                                                                        \
        if (!(check))                                                                                        \
            return false;                                                                                    \
        body;                                                                                                \
        return true;                                                                                         \
    }
#define NC_SET1(Name, Type, field) NC_ROW(Name, (NcConvertConfig & c, Type a), true, store(c.field, a))
#define NC_SET1_RANGE(Name, Type, field, lo, hi)                                                             \
    NC_ROW(Name, (NcConvertConfig & c, Type a), inRange(a, lo, hi), store(c.field, a))
// Any nonzero value is stored as 1, so -5 becomes 1.
#define NC_SET1_FLAG(Name, field) NC_ROW(Name, (NcConvertConfig & c, int a), true, c.field = a ? 1 : 0)
#define NC_SET2(Name, Type, field1, field2)                                                                  \
    NC_ROW(Name, (NcConvertConfig & c, Type a, Type b), true, (store(c.field1, a), store(c.field2, b)))
#define NC_SET_RATE(Name, num, den, lo, hi)                                                                  \
    NC_ROW(Name, (NcConvertConfig & c, int a, int b), rateInRange(a, b, lo, hi), (c.num = a, c.den = b))
// The value names skip c, which is the record.
#define NC_SET4(Name, Type, field1, field2, field3, field4)                                                  \
    NC_ROW(Name, (NcConvertConfig & c, Type a, Type b, Type d, Type e), true,                                \
        (store(c.field1, a), store(c.field2, b), store(c.field3, d), store(c.field4, e)))
// The comma operator stores the index before slot() runs; a negative index does neither.
#define NC_SLOT(Name, indexField, slot)                                                                      \
    NC_ROW(Name, (NcConvertConfig & c, int a), a >= 0, (c.indexField = a, c.slot()))
#include "NcConvertConfigSetters.def"
