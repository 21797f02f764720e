#include "NorvaCodec.h"

#include "TestEnv.h"
#include "TestWait.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <set>
#include <thread>
#include <tuple>
#include <type_traits>
#include <vector>

// Values out of range for every numeric setter of the player and of the convert configuration: each is
// refused (0) or taken and clamped where it is used, and none keeps the refresh that follows on a small
// paused clip, or a conversion's stop, from returning. The library once took a frame rate of 2^31 pictures
// a second and an overlay a hundred times the frame's size, and spent minutes and gigabytes on each.
namespace {

template <typename T> using Values = std::vector<std::pair<const char*, T>>;

// Per argument type: negative, zero, the type's ends; huge and undefined doubles.
template <typename T> const Values<T>& valuesOf();
template <> const Values<int>& valuesOf<int>()
{
    static const Values<int> v { { "INT_MIN", INT_MIN }, { "-1", -1 }, { "0", 0 }, { "INT_MAX", INT_MAX } };
    return v;
}
template <> const Values<unsigned>& valuesOf<unsigned>()
{
    // Signed values pass through the unsigned type: 2^31 is INT_MIN, UINT_MAX is -1.
    static const Values<unsigned> v { { "0", 0u }, { "INT_MAX", unsigned(INT_MAX) }, { "2^31", 0x80000000u },
        { "UINT_MAX", UINT_MAX } };
    return v;
}
template <> const Values<double>& valuesOf<double>()
{
    static const Values<double> v { { "-1e300", -1e300 }, { "-1", -1.0 }, { "0", 0.0 }, { "1e300", 1e300 },
        { "NaN", std::numeric_limits<double>::quiet_NaN() },
        { "inf", std::numeric_limits<double>::infinity() },
        { "-inf", -std::numeric_limits<double>::infinity() } };
    return v;
}
template <> const Values<uint64_t>& valuesOf<uint64_t>()
{
    static const Values<uint64_t> v { { "0", uint64_t(0) }, { "2^63", uint64_t(1) << 63 },
        { "UINT64_MAX", UINT64_MAX } };
    return v;
}
template <> const Values<int64_t>& valuesOf<int64_t>()
{
    static const Values<int64_t> v { { "INT64_MIN", INT64_MIN }, { "-1", int64_t(-1) },
        { "INT64_MAX", INT64_MAX } };
    return v;
}

// A setter called with one value class in every argument.
struct Setter
{
    QString name;
    int values = 0;
    std::function<const char*(int)> valueName;
    std::function<int(void*, int)> call;
};

template <typename... A> Setter setter(const char* name, int (*fn)(void*, A...))
{
    using T = std::tuple_element_t<0, std::tuple<A...>>;
    static_assert((std::is_same_v<T, A> && ...), "one value type per setter");
    Setter s;
    s.name = name;
    s.values = int(valuesOf<T>().size());
    s.valueName = [](int i) { return valuesOf<T>()[size_t(i)].first; };
    s.call = [fn](void* h, int i) {
        const T v = valuesOf<T>()[size_t(i)].second;
        return fn(h, ((void)sizeof(A), v)...);
    };
    return s;
}

#define NC_PLAYER(Name) setter(#Name, &Nc##Name##_Player)

// Equaliser bands: three, each band's frequency and gain the value.
template <typename Count>
Setter equaliser(const char* name, int (*fn)(void*, const double*, const double*, Count))
{
    Setter s;
    s.name = name;
    s.values = int(valuesOf<double>().size());
    s.valueName = [](int i) { return valuesOf<double>()[size_t(i)].first; };
    s.call = [fn](void* h, int i) {
        const double v = valuesOf<double>()[size_t(i)].second;
        const double bands[] = { v, v, v };
        return fn(h, bands, bands, Count(3));
    };
    return s;
}

// Every numeric setter of the player in the header (the test below checks that none is missing).
const std::vector<Setter>& playerSetters()
{
    static const std::vector<Setter> rows {
        NC_PLAYER(ChangeSpeed),
        NC_PLAYER(SetTimeInterval),
        NC_PLAYER(SetProgrIndex),
        NC_PLAYER(SetVideoIndex),
        NC_PLAYER(SetAudioIndex),
        NC_PLAYER(EnableLoop),
        NC_PLAYER(SetAudioVolume),
        NC_PLAYER(SetAudioRendererVolume),
        NC_PLAYER(EnableAudioWaveData),
        NC_PLAYER(SetVideoRotate),
        NC_PLAYER(SetVideoMirror),
        NC_PLAYER(SetVideoPadAndColor),
        NC_PLAYER(SetVideoCrop),
        NC_PLAYER(SetVideoAspectRatio),
        NC_PLAYER(SetVideoSaturation),
        NC_PLAYER(SetVideoContrast),
        NC_PLAYER(SetVideoHue),
        NC_PLAYER(SetVideoYOffset),
        NC_PLAYER(SetVideoWatermarkMaxCount),
        NC_PLAYER(SetWatermarkIndex),
        NC_PLAYER(SetWatermarkBorderAlpha),
        NC_PLAYER(SetWatermarkImageMirror),
        NC_PLAYER(SetWatermarkImageShowTime),
        NC_PLAYER(SetWatermarkImageSplitTime),
        NC_PLAYER(SetWatermarkImageMixMode),
        NC_PLAYER(SetWatermarkImagePosition),
        NC_PLAYER(SetWatermarkImageSize),
        NC_PLAYER(SetWatermarkImageAngle),
        NC_PLAYER(SetWatermarkImageAlpha),
        NC_PLAYER(SetWatermarkImageScale),
        NC_PLAYER(SetWatermarkImageLoop),
        NC_PLAYER(SetWatermarkImageCrop),
        NC_PLAYER(EnableWatermarkImageBorder),
        NC_PLAYER(SetWatermarkTextShowTime),
        NC_PLAYER(SetWatermarkTextLayerTopmost),
        NC_PLAYER(SetWatermarkTextScale),
        NC_PLAYER(SetWatermarkTextSize),
        NC_PLAYER(SetWatermarkTextBold),
        NC_PLAYER(SetWatermarkTextItalic),
        NC_PLAYER(SetWatermarkTextUnderline),
        NC_PLAYER(SetWatermarkTextStrikeout),
        NC_PLAYER(SetWatermarkTextColor),
        NC_PLAYER(SetWatermarkTextShadowColor),
        NC_PLAYER(SetWatermarkTextOutlineColor),
        NC_PLAYER(SetWatermarkTextShadowOffset),
        NC_PLAYER(SetWatermarkTextOutlineSize),
        NC_PLAYER(SetWatermarkTextAngle),
        NC_PLAYER(EnableWatermarkTextBorder),
        NC_PLAYER(SetWatermarkTextAlpha),
        NC_PLAYER(SetWatermarkTextPosition),
        NC_PLAYER(SetWatermarkTextSpacingH),
        NC_PLAYER(SetWatermarkTextSpacingV),
        NC_PLAYER(SetSubtlIndex),
        NC_PLAYER(EnableClosedCaption),
        NC_PLAYER(SetSubtlAlpha),
        NC_PLAYER(SetSubtlScale),
        NC_PLAYER(SetSubtlDelay),
        NC_PLAYER(SetSubtlTextSize),
        NC_PLAYER(SetSubtlTextBold),
        NC_PLAYER(SetSubtlTextItalic),
        NC_PLAYER(SetSubtlTextUnderline),
        NC_PLAYER(SetSubtlTextStrikeout),
        NC_PLAYER(SetSubtlTextColor),
        NC_PLAYER(SetSubtlTextShadowColor),
        NC_PLAYER(SetSubtlTextOutlineColor),
        NC_PLAYER(SetSubtlTextShadowOffset),
        NC_PLAYER(SetSubtlTextOutlineSize),
        NC_PLAYER(SetSubtlTextAlign),
        NC_PLAYER(SetSubtlTextSpacingH),
        NC_PLAYER(SetSubtlTextSpacingV),
        NC_PLAYER(SetSubtlTextMarginH),
        NC_PLAYER(SetSubtlTextMarginV),
        equaliser("SetAudioEqualize", &NcSetAudioEqualize_Player),
        NC_PLAYER(SetAudioRate),
        NC_PLAYER(SetAudioBackgroundIndex),
        NC_PLAYER(SetAudioBackgroundLoop),
        NC_PLAYER(SetAudioBackgroundMixMode),
        NC_PLAYER(SetAudioBackgroundVolume),
        NC_PLAYER(SetAudioBackgroundWeight),
        NC_PLAYER(SetAudioBackgroundShowTime),
        NC_PLAYER(SetAudioBackgroundSplitTime),
    };
    return rows;
}

// The convert configuration's setters from their table, the numeric ones (text setters take any text).
template <typename T> constexpr bool kNumeric = !std::is_same_v<T, const char*>;
#define NC_FN(Name, ...) static_cast<int (*)(void*, __VA_ARGS__)>(&Nc##Name##_ConvertConfig)
#define NC_SET1(Name, Type, field)                                                                           \
    [] {                                                                                                     \
        if constexpr (kNumeric<Type>)                                                                        \
            return setter(#Name, NC_FN(Name, Type));                                                         \
        else                                                                                                 \
            return Setter();                                                                                 \
    }(),
#define NC_SET1_RANGE(Name, Type, field, lo, hi) NC_SET1(Name, Type, field)
#define NC_SET1_FLAG(Name, field) setter(#Name, NC_FN(Name, int)),
#define NC_SET2(Name, Type, field1, field2)                                                                  \
    [] {                                                                                                     \
        if constexpr (kNumeric<Type>)                                                                        \
            return setter(#Name, NC_FN(Name, Type, Type));                                                   \
        else                                                                                                 \
            return Setter();                                                                                 \
    }(),
#define NC_SET_RATE(Name, num, den, lo, hi) setter(#Name, NC_FN(Name, int, int)),
#define NC_SET4(Name, Type, field1, field2, field3, field4)                                                  \
    setter(#Name, NC_FN(Name, Type, Type, Type, Type)),
#define NC_SLOT(Name, indexField, slot) setter(#Name, NC_FN(Name, int)),

const std::vector<Setter>& configSetters()
{
    static const std::vector<Setter> rows = [] {
        std::vector<Setter> all {
#include "NcConvertConfigSetters.def"
        };
        all.push_back(equaliser("SetAudioEqualize", &NcSetAudioEqualize_ConvertConfig));
        std::vector<Setter> numeric;
        for (Setter& s : all) {
            if (s.values > 0)
                numeric.push_back(std::move(s));
        }
        return numeric;
    }();
    return rows;
}
#undef NC_SLOT
#undef NC_SET4
#undef NC_SET_RATE
#undef NC_SET2
#undef NC_SET1_FLAG
#undef NC_SET1_RANGE
#undef NC_SET1
#undef NC_FN

// Runs work on a thread of its own and waits for it up to the shared bound: true when it returned in
// time. Work that does not return is left running with what it holds (the test has failed by then).
bool returnsInTime(std::function<void()> work)
{
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> returned = done->get_future();
    std::thread([work = std::move(work), done] {
        work();
        done->set_value();
    }).detach();
    return returned.wait_for(std::chrono::milliseconds(TestWait::kMs)) == std::future_status::ready;
}

std::atomic<int> g_pictures { 0 };
std::atomic<int> g_width { 0 }, g_height { 0 };

unsigned onPicture(void*, void* frame)
{
    g_width = NcGetVideoWidth_Frame(frame);
    g_height = NcGetVideoHeight_Frame(frame);
    ++g_pictures;
    return 1;
}

QByteArray fixture(const char* name)
{
    return TestEnv::fixture(name).toUtf8();
}

constexpr unsigned kWidth = 64, kHeight = 48;

} // namespace

class tst_NcOutOfRange : public QObject
{
    Q_OBJECT

    void* m_player = nullptr;
    bool m_stuck = false; // a call did not return: nothing more is asked of the library
    QTemporaryDir m_dir;
    int m_outputs = 0;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyPlayerSetterListed();
    void playerRefreshes_data();
    void playerRefreshes();
    void conversionStops_data();
    void conversionStops();
};

void tst_NcOutOfRange::initTestCase()
{
    NcSetGlobalFlags_Global(1, 1);
    QVERIFY(m_dir.isValid());
    // A small paused clip with every layer of the picture: an image and a text in a slot, subtitles, and
    // music under the sound.
    m_player = NcCreate_Player(-1);
    QVERIFY(m_player);
    QCOMPARE(NcSetVideoFrameHandle_Player(m_player, &onPicture, nullptr), 1);
    QCOMPARE(NcOpenEx_Player(m_player, fixture("counter.mp4").constData(), kWidth, kHeight, 0, 0), 1);
    QCOMPARE(NcPause_Player(m_player), 1);
    QCOMPARE(NcSeek_Player(m_player, 1000000), 1);
    QCOMPARE(NcSetWatermarkImageFile_Player(m_player, fixture("edit_halves.png").constData()), 1);
    QCOMPARE(NcSetWatermarkText_Player(m_player, "Out of range"), 1);
    QCOMPARE(NcSetSubtlFile_Player(m_player, fixture("edit_cue.srt").constData()), 1);
    QCOMPARE(NcSetAudioBackgroundFile_Player(m_player, fixture("audio.m4a").constData()), 1);
    const int before = g_pictures;
    QCOMPARE(NcRefreshVideoFrame_Player(m_player), 1);
    QVERIFY(g_pictures > before);
}

void tst_NcOutOfRange::cleanupTestCase()
{
    if (m_stuck) {
        // A call still runs on the player: releasing it would wait for that call. The failures are
        // reported; the process ends here.
        fflush(stdout);
        std::_Exit(EXIT_FAILURE);
    }
    NcRelease_Player(m_player);
}

// The table holds every setter of the header that takes a player and numbers.
void tst_NcOutOfRange::everyPlayerSetterListed()
{
    QFile header(TestEnv::sourceDir() + "/codec/NorvaCodec.h");
    QVERIFY(header.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(header.readAll()).simplified();
    static const QRegularExpression declaration(
        R"(NC_API int Nc((?:Set|Change|Enable)\w*)_Player\( ?void\* player, ([^)]*)\);)");
    static const QRegularExpression numeric(R"(^(unsigned|int|double|uint64_t|int64_t) \w+$)");
    std::set<QString> declared;
    for (auto it = declaration.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        bool allNumeric = true;
        for (const QString& param : m.captured(2).split(','))
            allNumeric = allNumeric && numeric.match(param.trimmed()).hasMatch();
        if (allNumeric)
            declared.insert(m.captured(1));
    }
    QVERIFY(declared.size() > 70);
    std::set<QString> listed;
    for (const Setter& s : playerSetters())
        listed.insert(s.name);
    for (const QString& name : declared)
        QVERIFY2(listed.count(name), qPrintable(name + " is not in the table"));
}

void tst_NcOutOfRange::playerRefreshes_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("value");
    for (size_t r = 0; r < playerSetters().size(); ++r) {
        const Setter& s = playerSetters()[r];
        for (int v = 0; v < s.values; ++v)
            QTest::addRow("%s %s", qPrintable(s.name), s.valueName(v)) << int(r) << v;
    }
}

// The values pile up on the one player, row after row, as a user's edits would: a value taken stays
// while the next setter is tried.
void tst_NcOutOfRange::playerRefreshes()
{
    QFETCH(int, row);
    QFETCH(int, value);
    if (m_stuck)
        QSKIP("an earlier call has not returned");
    const Setter& s = playerSetters()[size_t(row)];
    const int before = g_pictures;
    // Kept by the call's thread too, should it outlive this function.
    auto answers = std::make_shared<std::pair<std::atomic<int>, std::atomic<int>>>(-1, -1);
    void* player = m_player;
    const bool returned = returnsInTime([answers, player, s, value] {
        answers->first = s.call(player, value);
        answers->second = NcRefreshVideoFrame_Player(player);
    });
    if (!returned) {
        m_stuck = true;
        QFAIL("the setter or the refresh after it did not return");
    }
    const int answer = answers->first, refreshed = answers->second;
    QVERIFY2(answer == 0 || answer == 1, qPrintable(QString::number(answer)));
    const QString tag = s.name + " " + s.valueName(value);
    // A track past the source's (it has one of each) is refused; all bits set is no track.
    if (s.name.endsWith("Index") && s.name != "SetSubtlIndex" && !s.name.startsWith("SetAudioBackground")
        && !s.name.startsWith("SetWatermark") && value != 0 && QString(s.valueName(value)) != "UINT_MAX")
        QVERIFY2(answer == 0, qPrintable(tag));
    if (!NcHasVideo_Player(m_player)) {
        // The one value that chooses no picture track: nothing to refresh. The picture is chosen again
        // for the rows that follow.
        QCOMPARE(tag, QString("SetVideoIndex UINT_MAX"));
        QCOMPARE(NcSetVideoIndex_Player(m_player, 0), 1);
        QCOMPARE(NcRefreshVideoFrame_Player(m_player), 1);
    } else {
        // The refresh delivered a picture of the open's size, edited or not.
        QCOMPARE(refreshed, 1);
    }
    QVERIFY(g_pictures > before);
    QCOMPARE(QSize(g_width, g_height), QSize(int(kWidth), int(kHeight)));
    // What the getters read back stays a picture's fractions: an image at most 16384 pixels a side, a
    // text within the size and scale it clamps to, positions finite.
    NcSetWatermarkIndex_Player(m_player, 0);
    const double box[]
        = { NcGetWatermarkImageWidth_Player(m_player), NcGetWatermarkImageHeight_Player(m_player),
              NcGetWatermarkTextWidth_Player(m_player), NcGetWatermarkTextHeight_Player(m_player) };
    for (double extent : box)
        QVERIFY2(std::isfinite(extent) && extent >= 0 && extent * kHeight <= 16384,
            qPrintable(QString::number(extent)));
    for (double at : { NcGetWatermarkImagePosX_Player(m_player), NcGetWatermarkImagePosY_Player(m_player),
             NcGetWatermarkTextPosX_Player(m_player), NcGetWatermarkTextPosY_Player(m_player) })
        QVERIFY(std::isfinite(at));
}

void tst_NcOutOfRange::conversionStops_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("value");
    for (size_t r = 0; r < configSetters().size(); ++r) {
        const Setter& s = configSetters()[r];
        for (int v = 0; v < s.values; ++v)
            QTest::addRow("%s %s", qPrintable(s.name), s.valueName(v)) << int(r) << v;
    }
}

// Each value on a configuration of its own, with every layer set, for a fifth of a second of a small clip:
// the run is started, and stopped once it has begun to write (or ended by itself).
void tst_NcOutOfRange::conversionStops()
{
    QFETCH(int, row);
    QFETCH(int, value);
    if (m_stuck)
        QSKIP("an earlier call has not returned");
    const Setter& s = configSetters()[size_t(row)];
    void* config = NcCreate_ConvertConfig();
    QVERIFY(config);
    NcSetWatermarkIndex_ConvertConfig(config, 0);
    QCOMPARE(NcSetWatermarkImageFile_ConvertConfig(config, fixture("edit_halves.png").constData()), 1);
    QCOMPARE(NcSetWatermarkText_ConvertConfig(config, "Out of range"), 1);
    QCOMPARE(NcSetSubtlFile_ConvertConfig(config, fixture("edit_cue.srt").constData()), 1);
    NcSetAudioBackgroundIndex_ConvertConfig(config, 0);
    QCOMPARE(NcSetAudioBackgroundFile_ConvertConfig(config, fixture("audio.m4a").constData()), 1);
    const int answer = s.call(config, value);
    QVERIFY2(answer == 0 || answer == 1, qPrintable(QString::number(answer)));

    const QByteArray output = QDir(m_dir.path()).filePath(QString("out%1.mp4").arg(m_outputs++)).toUtf8();
    void* converter = NcCreate_Converter(-1);
    QVERIFY(converter);
    const QByteArray source = fixture("counter.mp4");
    auto started = std::make_shared<std::atomic<int>>(-1);
    const bool startReturned = returnsInTime([started, converter, config, source, output] {
        if (NcOpen_Converter(converter, source.constData(), output.constData(), "mp4", config) == 1
            && NcSetTimeRange_Converter(converter, 0, 200000) == 1)
            *started = NcStart_Converter(converter);
        else
            *started = 0;
    });
    NcRelease_ConvertConfig(config);
    if (!startReturned) {
        m_stuck = true;
        QFAIL("the open or the start did not return");
    }
    if (*started == 1) {
        // Running: let it begin to write, then stop it (or see it end by itself).
        QTRY_VERIFY_WITH_TIMEOUT(NcGetPosition_Converter(converter) > 0 || NcIsCompleted_Converter(converter)
                || NcIsStopped_Converter(converter),
            TestWait::kMs);
    }
    const bool stopReturned = returnsInTime([converter] { NcStop_Converter(converter); });
    if (!stopReturned) {
        m_stuck = true;
        QFAIL("the stop did not return");
    }
    NcClose_Converter(converter);
    NcRelease_Converter(converter);
}

QTEST_GUILESS_MAIN(tst_NcOutOfRange)
#include "tst_NcOutOfRange.moc"
