/*
 * Turns the list in NcConvertConfigSetters.def into rows by means of the NC_ macros, then runs its
 * tests over those rows. A row holds the setter's name and argument types as text, and functions
 * that call it with values it takes, with values outside its range, or on a handle chosen by the
 * test. One test compares the text with the declarations parsed out of NorvaCodec.h, and the
 * others call the functions. The macros and the helpers their lambdas use must come before
 * table(), where the list is included.
 */
#include "NorvaCodec.h"

#include "NcConvertConfig.h"
#include "TestEnv.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QtTest/QTest>

#include <climits>
#include <functional>
#include <map>
#include <string>

// The table of convert-configuration setters (norva/NcConvertConfigSetters.def) against the header the
// program compiles with, and each setter of the table against the field it names.
class tst_NcConvertConfigSetters : public QObject
{
    Q_OBJECT

private slots:
    void tableMatchesHeader();
    void settersStoreTheirFields();
    void rangesAreRefused();
    void foreignHandlesAreRefused();
};

namespace {
// A sample value of each argument type and how the field holding it compares.
template <typename T> T sample(int i)
{
    // The value depends on the argument's position, 7 for the first and 8 for the second, so a
    // setter that swaps its fields is caught.
    return static_cast<T>(7 + i);
}
template <> double sample<double>(int i)
{
    // Quarters such as 0.25 and 1.25 are exact in binary, so they compare equal even in a field of
    // type float.
    return 0.25 + i;
}
template <> const char* sample<const char*>(int i)
{
    static const char* texts[] = { "one", "two", "three", "four" };
    // The index must stay within 0 to 3; NC_SET4, the widest macro, uses just these four.
    return texts[i];
}

// The value is cast to the field's type first, so an argument may be kept in a field of another
// type and still compare.
template <typename F, typename V> bool same(const F& field, V value)
{
    return field == static_cast<F>(value);
}
// Chosen over the template for string fields, and compares the characters, not the pointers.
bool same(const std::string& field, const char* value)
{
    return field == value;
}

struct Row
{
    QString name;
    QStringList types; // argument types after the handle, as the table spells them
    // Calls the setter on a configuration with sample values; true when it answered 1 and the fields
    // hold the values.
    std::function<bool(void*)> stores;
    // Calls the setter with values just outside its range; empty for setters without one.
    std::function<int(void*)> outOfRange;
    // Makes one call with values the setter accepts and returns its answer, so that a 0 can only
    // be blamed on the handle.
    std::function<int(void*)> onHandle;
};

// Valid only for a live configuration handle, as the cast checks nothing. The onHandle functions
// therefore never use it: they are called with null, foreign and released handles.
NcConvertConfig& fields(void* handle)
{
    return *static_cast<NcConvertConfig*>(handle);
}

// The casts to the table's signature fail to compile where the header declares another one.
#define NC_FN(Name, ...) static_cast<int (*)(void*, __VA_ARGS__)>(&Nc##Name##_ConvertConfig)
// The # operator turns the table's name and type into the text that tableMatchesHeader compares,
// so the type must be spelled as in the header, spaces included. The nullptr leaves outOfRange
// empty, and rangesAreRefused skips such a row.
#define NC_SET1(Name, Type, field)                                                                           \
    { #Name, { #Type },                                                                                      \
        [](void* h) {                                                                                        \
            return NC_FN(Name, Type)(h, sample<Type>(0)) == 1 && same(fields(h).field, sample<Type>(0));     \
        },                                                                                                   \
        nullptr, [](void* h) { return NC_FN(Name, Type)(h, sample<Type>(0)); } },
// Both ends of the range must be accepted and one step beyond each refused: for 0 to 100 it tries
// -1 and 101. An end at INT_MIN or INT_MAX has nothing beyond it and counts as 0. The inner
// conditions keep lo - 1 and hi + 1 from overflowing in the branch that is not taken, which is
// still compiled. The result is 0 only if both were refused and the field still holds lo.
#define NC_SET1_RANGE(Name, Type, field, lo, hi)                                                             \
    { #Name, { #Type },                                                                                      \
        [](void* h) {                                                                                        \
            return NC_FN(Name, Type)(h, lo) == 1 && same(fields(h).field, lo)                                \
                && NC_FN(Name, Type)(h, hi) == 1 && same(fields(h).field, hi);                               \
        },                                                                                                   \
        [](void* h) {                                                                                        \
            NC_FN(Name, Type)(h, lo);                                                                        \
            const int below = lo > INT_MIN ? NC_FN(Name, Type)(h, lo - (lo > INT_MIN ? 1 : 0)) : 0;          \
            const int above = hi < INT_MAX ? NC_FN(Name, Type)(h, hi + (hi < INT_MAX ? 1 : 0)) : 0;          \
            return below + above + (same(fields(h).field, lo) ? 0 : 1);                                      \
        },                                                                                                   \
        [](void* h) { return NC_FN(Name, Type)(h, lo); } },
// A flag is stored as 0 or 1 whatever is passed: 5 must come back as 1. The 0 comes second, so it
// has a 1 to clear.
#define NC_SET1_FLAG(Name, field)                                                                            \
    { #Name, { "int" },                                                                                      \
        [](void* h) {                                                                                        \
            return NC_FN(Name, int)(h, 5) == 1 && fields(h).field == 1 && NC_FN(Name, int)(h, 0) == 1        \
                && fields(h).field == 0;                                                                     \
        },                                                                                                   \
        nullptr, [](void* h) { return NC_FN(Name, int)(h, 1); } },
#define NC_SET2(Name, Type, field1, field2)                                                                  \
    { #Name, { #Type, #Type },                                                                               \
        [](void* h) {                                                                                        \
            return NC_FN(Name, Type, Type)(h, sample<Type>(0), sample<Type>(1)) == 1                         \
                && same(fields(h).field1, sample<Type>(0)) && same(fields(h).field2, sample<Type>(1));       \
        },                                                                                                   \
        nullptr, [](void* h) { return NC_FN(Name, Type, Type)(h, sample<Type>(0), sample<Type>(1)); } },
// The bounds are rates, while the setter takes a fraction, so lo is tested through its inverse.
// With lo = 0.5 and hi = 120, 120/1 and 1/2 must be accepted, 121/1 and 1/3 refused. 0/0 is
// accepted and clears both fields, but a zero or negative denominator beside another numerator is
// not, nor is 0/-1. 2000000/2000000 must be refused although its ratio is 1, so the size of the
// terms counts too. After the refusals the 25/1 set at the start must still stand.
#define NC_SET_RATE(Name, num, den, lo, hi)                                                                  \
    { #Name, { "int", "int" },                                                                               \
        [](void* h) {                                                                                        \
            return NC_FN(Name, int, int)(h, 30000, 1001) == 1 && fields(h).num == 30000                      \
                && fields(h).den == 1001 && NC_FN(Name, int, int)(h, int(hi), 1) == 1                        \
                && NC_FN(Name, int, int)(h, 1, int(1 / lo)) == 1 && NC_FN(Name, int, int)(h, 0, 0) == 1      \
                && fields(h).num == 0 && fields(h).den == 0;                                                 \
        },                                                                                                   \
        [](void* h) {                                                                                        \
            NC_FN(Name, int, int)(h, 25, 1);                                                                 \
            const int taken = NC_FN(Name, int, int)(h, INT_MAX, 50)                                          \
                + NC_FN(Name, int, int)(h, int(hi) + 1, 1) + NC_FN(Name, int, int)(h, 1, int(1 / lo) + 1)    \
                + NC_FN(Name, int, int)(h, 25, 0) + NC_FN(Name, int, int)(h, 25, -1)                         \
                + NC_FN(Name, int, int)(h, -25, 1) + NC_FN(Name, int, int)(h, 0, -1)                         \
                + NC_FN(Name, int, int)(h, 2000000, 2000000);                                                \
            return taken + (fields(h).num == 25 && fields(h).den == 1 ? 0 : 1);                              \
        },                                                                                                   \
        [](void* h) { return NC_FN(Name, int, int)(h, 25, 1); } },
// The four values differ, for doubles 0.25, 1.25, 2.25 and 3.25, so any two fields exchanged by
// the setter make the comparison fail.
#define NC_SET4(Name, Type, field1, field2, field3, field4)                                                  \
    { #Name, { #Type, #Type, #Type, #Type },                                                                 \
        [](void* h) {                                                                                        \
            return NC_FN(Name, Type, Type, Type, Type)(                                                      \
                       h, sample<Type>(0), sample<Type>(1), sample<Type>(2), sample<Type>(3))                \
                == 1                                                                                         \
                && same(fields(h).field1, sample<Type>(0)) && same(fields(h).field2, sample<Type>(1))        \
                && same(fields(h).field3, sample<Type>(2)) && same(fields(h).field4, sample<Type>(3));       \
        },                                                                                                   \
        nullptr,                                                                                             \
        [](void* h) {                                                                                        \
            return NC_FN(Name, Type, Type, Type, Type)(                                                      \
                h, sample<Type>(0), sample<Type>(1), sample<Type>(2), sample<Type>(3));                      \
        } },
// The list's field name is made by adding an s to the slot argument: watermark gives watermarks.
// Selecting index 2 must leave three slots, 0 to 2, and an index of -1 must be refused with the
// selection still at 1.
#define NC_SLOT(Name, indexField, slot)                                                                      \
    { #Name, { "int" },                                                                                      \
        [](void* h) {                                                                                        \
            return NC_FN(Name, int)(h, 2) == 1 && fields(h).indexField == 2                                  \
                && fields(h).slot##s.size() == 3;                                                            \
        },                                                                                                   \
        [](void* h) {                                                                                        \
            NC_FN(Name, int)(h, 1);                                                                          \
            return NC_FN(Name, int)(h, -1) + (fields(h).indexField == 1 ? 0 : 1);                            \
        },                                                                                                   \
        [](void* h) { return NC_FN(Name, int)(h, 0); } },

const std::vector<Row>& table()
{
    // The list is included inside the braces, where each of its entries expands to one initialiser
    // ending in a comma. The rows are built on the first call and shared by the tests.
    static const std::vector<Row> rows = {
#include "NcConvertConfigSetters.def"
    };
    return rows;
}

// Setters of the header that take values by hand rather than from the table.
const QStringList kHandWritten = { "SetAudioEqualize", "SetMetaData" };
} // namespace

// Every configuration setter of the header (a configuration handle and at least one value) is in the table
// or among the few written by hand, with the table's argument types, and every row of the table is in the
// header.
void tst_NcConvertConfigSetters::tableMatchesHeader()
{
    QFile header(TestEnv::sourceDir() + "/codec/NorvaCodec.h");
    QVERIFY2(header.open(QIODevice::ReadOnly), qPrintable(header.fileName()));
    // Declarations may wrap over lines.
    const QString text = QString::fromUtf8(header.readAll()).simplified();
    // Matches a declaration with at least one parameter after the handle, so functions that take
    // the handle alone stay out, as do those with another suffix, such as NcAddChapter_Converter.
    // The optional space after the bracket is what simplified() leaves where a declaration wrapped
    // there.
    static const QRegularExpression setter(
        R"(NC_API int Nc(\w+)_ConvertConfig\( ?void\* config, ([^)]*)\);)");
    std::map<QString, QStringList> declared;
    for (auto it = setter.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QStringList types;
        for (const QString& param : m.captured(2).split(',')) {
            QString type = param.trimmed();
            // Cuts off the parameter's name but keeps a star before it. In "int width" the match
            // starts at 3, so 9 - 3 - 1 = 5 characters go and "int " is left to be trimmed.
            type.chop(type.size() - type.lastIndexOf(QRegularExpression(R"([ *]\w+$)")) - 1);
            types << type.trimmed();
        }
        declared[m.captured(1)] = types;
    }
    // Stops here if the pattern no longer fits the way the header is written and finds too few
    // setters.
    QVERIFY(declared.size() > 90);

    QStringList inTable;
    for (const Row& row : table()) {
        inTable << row.name;
        // Must come before the lookup below: operator[] on a missing name would add an empty entry
        // to the map and spoil the count at the end.
        QVERIFY2(declared.count(row.name), qPrintable(row.name + " is in the table but not in the header"));
        QCOMPARE(declared[row.name], row.types);
    }
    for (const auto& entry : declared) {
        QVERIFY2(inTable.contains(entry.first) || kHandWritten.contains(entry.first),
            qPrintable(entry.first + " is in the header but not in the table"));
    }
    // Catches what the two loops let through: a setter listed twice in the table, one both in the
    // table and written by hand, or a handwritten name that has left the header.
    QCOMPARE(inTable.size() + kHandWritten.size(), int(declared.size()));
}

void tst_NcConvertConfigSetters::settersStoreTheirFields()
{
    for (const Row& row : table()) {
        // Each row gets its own configuration, so a value left by an earlier setter cannot make a
        // later row pass.
        void* config = NcCreate_ConvertConfig();
        QVERIFY2(row.stores(config), qPrintable(row.name));
        NcRelease_ConvertConfig(config);
    }
}

// A value out of range is refused and changes nothing.
void tst_NcConvertConfigSetters::rangesAreRefused()
{
    int ranged = 0;
    for (const Row& row : table()) {
        if (!row.outOfRange)
            continue;
        ++ranged;
        void* config = NcCreate_ConvertConfig();
        // The functions add up accepted calls and a changed field, so 0 means refused and
        // unchanged.
        QVERIFY2(row.outOfRange(config) == 0, qPrintable(row.name));
        NcRelease_ConvertConfig(config);
    }
    // Keeps the test from passing with nothing to do. Rows made by NC_SET1_RANGE, NC_SET_RATE and
    // NC_SLOT count here.
    QVERIFY(ranged >= 6);
}

void tst_NcConvertConfigSetters::foreignHandlesAreRefused()
{
    // A live handle of another kind and a configuration already released are both non-null, so a
    // check for null alone would not refuse them. No configuration is created inside the loop,
    // since a new one could take the released address and make it valid again.
    void* info = NcCreate_Info(-1);
    void* released = NcCreate_ConvertConfig();
    NcRelease_ConvertConfig(released);
    for (const Row& row : table()) {
        QVERIFY2(row.onHandle(nullptr) == 0, qPrintable(row.name));
        QVERIFY2(row.onHandle(info) == 0, qPrintable(row.name));
        QVERIFY2(row.onHandle(released) == 0, qPrintable(row.name));
    }
    NcRelease_Info(info);
}

QTEST_GUILESS_MAIN(tst_NcConvertConfigSetters)
#include "tst_NcConvertConfigSetters.moc"
