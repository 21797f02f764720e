/*
 * Answers each library call in two steps: NcRecorder::record logs the name and arguments, then
 * NcRecorder::next, asked under the same name, supplies the result. All state lives in NcRecorder;
 * the functions here keep none and do not look into the handles they are given. Most calls default
 * to 1, positions and durations to 0, and creators turn the answer into a handle or null. The
 * simple configuration setters are generated from a table by macros, the rest are written out.
 */
#include "NcRecorder.h"

#include "NorvaCodec.h"

#include <QString>
#include <QStringList>

// A recording stand-in for the media library's converter, configuration and merger calls. Linked
// into a test executable, these definitions take the place of the library's, so the calls the code
// under test makes become visible: each is recorded as "Name(arguments)" without its handle
// argument, and answers what the test scripted (1, or a fresh handle, by default).

namespace {

// A null pointer and the literal text "null" look the same in the log.
QString str(const char* value)
{
    return value ? QString::fromUtf8(value) : QStringLiteral("null");
}

// QString::number writes a double with six significant digits: 0.5 stays "0.5", but 1234567
// becomes "1.23457e+06". Expected values in tests have to be written in that form.
QString number(double value)
{
    return QString::number(value);
}

// An argument as the log shows it: text as given ("null" for none), numbers in their own type's form.
QString text(const char* value)
{
    return str(value);
}

// Overload resolution prefers the plain function above for const char*, so only numeric types get
// here; an int 25 gives "25", and a double follows the six-digit form.
template <typename Value> QString text(Value value)
{
    return QString::number(value);
}

// Turns a whole array into one log argument: {60, 170.5} with count 2 gives "[60 170.5]", and a
// count of 0 gives "[]". A null array gives "null" whatever the count; otherwise it must hold at
// least count numbers.
QString values(const double* array, int count)
{
    if (!array)
        return QStringLiteral("null");
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << number(array[i]);
    return "[" + list.join(' ') + "]";
}

// The scripted answer is only a yes or no here: 0 gives null and makes no handle, any other value
// gives a new one from the recorder. The name has to be the one the caller recorded, or a test's
// script would not reach it.
void* handle(const char* name)
{
    return NcRecorder::next(name, 1) ? NcRecorder::newHandle() : nullptr;
}

} // namespace

extern "C" {

// The call is logged before the answer is chosen, so a creation scripted to fail still shows up.
NC_API void* NcCreate_ConvertConfig(void)
{
    NcRecorder::record("NcCreate_ConvertConfig", QStringList());
    return handle("NcCreate_ConvertConfig");
}

NC_API int NcRelease_ConvertConfig(void* config)
{
    NcRecorder::record("NcRelease_ConvertConfig", QStringList());
    return NcRecorder::next("NcRelease_ConvertConfig", 1);
}

// The setters of the library's table: each records its arguments and answers as scripted (1 by default).
#define NC_RECORD_SETTER(Name, params, ...)                                                                  \
    NC_API int Nc##Name##_ConvertConfig params                                                               \
    {                                                                                                        \
        NcRecorder::record("Nc" #Name "_ConvertConfig", QStringList() << __VA_ARGS__);                       \
        return NcRecorder::next("Nc" #Name "_ConvertConfig", 1);                                             \
    }
// The field names in the table are dropped, as only the values matter here. The last macro
// argument is pasted behind "QStringList() <<", which is why several values can be chained in it.
#define NC_SET1(Name, Type, field) NC_RECORD_SETTER(Name, (void*, Type a), text(a))
// The limits are dropped too: a value outside them is neither clamped nor refused, so the log
// shows exactly what the caller passed.
#define NC_SET1_RANGE(Name, Type, field, lo, hi) NC_SET1(Name, Type, field)
// A flag is logged as the int it came as, so 2 appears as "2" and is not reduced to 1.
#define NC_SET1_FLAG(Name, field) NC_SET1(Name, int, field)
// A row NC_SET2(Foo, int, x, y) becomes NcFoo_ConvertConfig(void*, int a, int b); called with 3
// and 4 it logs that name with "3" and "4".
#define NC_SET2(Name, Type, field1, field2)                                                                  \
    NC_RECORD_SETTER(Name, (void*, Type a, Type b), text(a) << text(b))
// Numerator and denominator are logged separately and unreduced, so 50/2 and 25/1 stay different
// entries.
#define NC_SET_RATE(Name, num, den, lo, hi) NC_SET2(Name, int, num, den)
#define NC_SET4(Name, Type, field1, field2, field3, field4)                                                  \
    NC_RECORD_SETTER(Name, (void*, Type a, Type b, Type c, Type d), text(a) << text(b) << text(c) << text(d))
// The fixed slot of the row is not logged; the setter's name already tells the slots apart.
#define NC_SLOT(Name, indexField, slot) NC_SET1(Name, int, indexField)
#include "NcConvertConfigSetters.def"
#undef NC_SLOT
#undef NC_SET4
#undef NC_SET_RATE
#undef NC_SET2
#undef NC_SET1_FLAG
#undef NC_SET1_RANGE
#undef NC_SET1
#undef NC_RECORD_SETTER

// Frequencies {100, 1000} with gains {3, -2} and count 2 are logged as "[100 1000]", "[3 -2]" and
// "2". Both arrays are read up to count.
NC_API int NcSetAudioEqualize_ConvertConfig(
    void* config, const double* frequencies, const double* gains, int count)
{
    NcRecorder::record("NcSetAudioEqualize_ConvertConfig",
        QStringList() << values(frequencies, count) << values(gains, count) << QString::number(count));
    return NcRecorder::next("NcSetAudioEqualize_ConvertConfig", 1);
}

NC_API int NcSetMetaData_ConvertConfig(void* config, const char* key, const char* value)
{
    NcRecorder::record("NcSetMetaData_ConvertConfig", QStringList() << str(key) << str(value));
    return NcRecorder::next("NcSetMetaData_ConvertConfig", 1);
}

// Logs only whether data was given, as an address would differ from run to run. The result is a
// string literal, so it stays valid for the whole program and nothing has to free it.
NC_API const char* NcCreateMetaDataBlob_ConvertConfig(const void* data, uint32_t size)
{
    NcRecorder::record("NcCreateMetaDataBlob_ConvertConfig",
        QStringList() << QString(data ? "ptr" : "null") << QString::number(size));
    return NcRecorder::next("NcCreateMetaDataBlob_ConvertConfig", 1) ? "blob" : nullptr;
}

// A blob made by the function above appears as "blob", so a test can match each release with its
// creation; a null one appears as "null".
NC_API int NcReleaseMetaDataBlob_ConvertConfig(const char* blob)
{
    NcRecorder::record("NcReleaseMetaDataBlob_ConvertConfig", QStringList() << str(blob));
    return NcRecorder::next("NcReleaseMetaDataBlob_ConvertConfig", 1);
}

NC_API void* NcCreate_Converter(int flags)
{
    NcRecorder::record("NcCreate_Converter", QStringList() << QString::number(flags));
    return handle("NcCreate_Converter");
}

// Logged under its own name, which is how a test sees that the lossless kind was chosen.
NC_API void* NcCreateLossless_Converter(int flags)
{
    NcRecorder::record("NcCreateLossless_Converter", QStringList() << QString::number(flags));
    return handle("NcCreateLossless_Converter");
}

// The configuration appears only as "ptr" or "null"; what it contains can be read from the setter
// calls logged before.
NC_API int NcOpen_Converter(
    void* converter, const char* source, const char* output, const char* formatName, void* config)
{
    NcRecorder::record("NcOpen_Converter",
        QStringList() << str(source) << str(output) << str(formatName) << QString(config ? "ptr" : "null"));
    return NcRecorder::next("NcOpen_Converter", 1);
}

// Same arguments as the plain open, so only the recorded name shows which way a source was opened.
NC_API int NcOpenDVD_Converter(
    void* converter, const char* source, const char* output, const char* formatName, void* config)
{
    NcRecorder::record("NcOpenDVD_Converter",
        QStringList() << str(source) << str(output) << str(formatName) << QString(config ? "ptr" : "null"));
    return NcRecorder::next("NcOpenDVD_Converter", 1);
}

// Both values are logged as unsigned 64-bit decimals, in the order start, length.
NC_API int NcSetTimeRange_Converter(void* converter, uint64_t start, uint64_t length)
{
    NcRecorder::record(
        "NcSetTimeRange_Converter", QStringList() << QString::number(start) << QString::number(length));
    return NcRecorder::next("NcSetTimeRange_Converter", 1);
}

NC_API int NcStart_Converter(void* converter)
{
    NcRecorder::record("NcStart_Converter", QStringList());
    return NcRecorder::next("NcStart_Converter", 1);
}

// With the default of 1 a conversion counts as completed at the first poll. To see the code under
// test wait, a test has to script 0 for this name.
NC_API int NcIsCompleted_Converter(void* converter)
{
    NcRecorder::record("NcIsCompleted_Converter", QStringList());
    return NcRecorder::next("NcIsCompleted_Converter", 1);
}

// Also 1 by default, so unscripted a converter reports itself both completed and stopped.
NC_API int NcIsStopped_Converter(void* converter)
{
    NcRecorder::record("NcIsStopped_Converter", QStringList());
    return NcRecorder::next("NcIsStopped_Converter", 1);
}

NC_API uint64_t NcGetPosition_Converter(void* converter)
{
    NcRecorder::record("NcGetPosition_Converter", QStringList());
    return uint64_t(NcRecorder::next("NcGetPosition_Converter", 0));
}

// The default of 0 applies to position and duration alike, so code that works out a percentage
// meets a zero duration unless the test scripts one.
NC_API uint64_t NcGetDuration_Converter(void* converter)
{
    NcRecorder::record("NcGetDuration_Converter", QStringList());
    return uint64_t(NcRecorder::next("NcGetDuration_Converter", 0));
}

NC_API int NcStop_Converter(void* converter)
{
    NcRecorder::record("NcStop_Converter", QStringList());
    return NcRecorder::next("NcStop_Converter", 1);
}

NC_API int NcClose_Converter(void* converter)
{
    NcRecorder::record("NcClose_Converter", QStringList());
    return NcRecorder::next("NcClose_Converter", 1);
}

// Nothing is freed here. Stop, close and release each leave an entry of their own, so a test can
// check their order.
NC_API int NcRelease_Converter(void* converter)
{
    NcRecorder::record("NcRelease_Converter", QStringList());
    return NcRecorder::next("NcRelease_Converter", 1);
}

// A chapter without a title is logged with "null" as its last argument.
NC_API int NcAddChapter_Converter(void* handle, uint64_t start, uint64_t duration, const char* title)
{
    NcRecorder::record("NcAddChapter_Converter",
        QStringList() << QString::number(start) << QString::number(duration) << str(title));
    return NcRecorder::next("NcAddChapter_Converter", 1);
}

NC_API void* NcCreate_Merger(int flags)
{
    NcRecorder::record("NcCreate_Merger", QStringList() << QString::number(flags));
    return handle("NcCreate_Merger");
}

NC_API void* NcCreateLossless_Merger(int flags)
{
    NcRecorder::record("NcCreateLossless_Merger", QStringList() << QString::number(flags));
    return handle("NcCreateLossless_Merger");
}

// Takes no source, unlike the converter's open: the inputs arrive one by one through the add-task
// calls.
NC_API int NcOpen_Merger(void* merger, const char* output, const char* formatName, void* config)
{
    NcRecorder::record(
        "NcOpen_Merger", QStringList() << str(output) << str(formatName) << QString(config ? "ptr" : "null"));
    return NcRecorder::next("NcOpen_Merger", 1);
}

NC_API int NcStart_Merger(void* merger)
{
    NcRecorder::record("NcStart_Merger", QStringList());
    return NcRecorder::next("NcStart_Merger", 1);
}

// Called once per input, so the entries under this name show the inputs in the order they were
// added, each with its own range and configuration.
NC_API int NcAddTask_Merger(void* merger, const char* source, uint64_t start, uint64_t length, void* config)
{
    NcRecorder::record("NcAddTask_Merger",
        QStringList() << str(source) << QString::number(start) << QString::number(length)
                      << QString(config ? "ptr" : "null"));
    return NcRecorder::next("NcAddTask_Merger", 1);
}

NC_API int NcAddDVDTask_Merger(
    void* merger, const char* source, uint64_t start, uint64_t length, void* config)
{
    NcRecorder::record("NcAddDVDTask_Merger",
        QStringList() << str(source) << QString::number(start) << QString::number(length)
                      << QString(config ? "ptr" : "null"));
    return NcRecorder::next("NcAddDVDTask_Merger", 1);
}

// As with the converter, the default of 1 ends a polling loop at once.
NC_API int NcIsCompleted_Merger(void* merger)
{
    NcRecorder::record("NcIsCompleted_Merger", QStringList());
    return NcRecorder::next("NcIsCompleted_Merger", 1);
}

NC_API int NcIsStopped_Merger(void* merger)
{
    NcRecorder::record("NcIsStopped_Merger", QStringList());
    return NcRecorder::next("NcIsStopped_Merger", 1);
}

NC_API uint64_t NcGetPosition_Merger(void* merger)
{
    NcRecorder::record("NcGetPosition_Merger", QStringList());
    return uint64_t(NcRecorder::next("NcGetPosition_Merger", 0));
}

// Scripted under its own name, independently of the converter's duration.
NC_API uint64_t NcGetDuration_Merger(void* merger)
{
    NcRecorder::record("NcGetDuration_Merger", QStringList());
    return uint64_t(NcRecorder::next("NcGetDuration_Merger", 0));
}

NC_API int NcStop_Merger(void* merger)
{
    NcRecorder::record("NcStop_Merger", QStringList());
    return NcRecorder::next("NcStop_Merger", 1);
}

NC_API int NcClose_Merger(void* merger)
{
    NcRecorder::record("NcClose_Merger", QStringList());
    return NcRecorder::next("NcClose_Merger", 1);
}

// Has a default of 1 like the stop and close before it, so clean-up succeeds unless a test scripts
// a failure.
NC_API int NcRelease_Merger(void* merger)
{
    NcRecorder::record("NcRelease_Merger", QStringList());
    return NcRecorder::next("NcRelease_Merger", 1);
}

} // extern "C"
