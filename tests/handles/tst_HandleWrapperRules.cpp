/*
 * Checks handle ownership and failure answers of the wrappers by running them against the library.
 * The table rows are small functions that put a wrapper in some state, call it and return one
 * bool, which failureValues runs and checks. The other tests follow a handle through borrowing,
 * moving and repeated release, then cover opening from memory and the library-wide interrupt
 * switch. That switch is shared by the whole process, so the test that raises it must lower it
 * again before it can return.
 */
#include "NorvaCodec.h"
#include "NorvaLibrary.h"
#include "TestEnv.h"
#include "YWConvertConfigClass.h"
#include "YWConverterClass.h"
#include "YWInfoClass.h"
#include "YWMergerClass.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

// The rules the convert configuration, converter, merger and info wrappers share, on the real library:
// without a handle or after a failed open every call answers its failure value; a release may be
// repeated; a borrowed or moved-from wrapper never releases what it does not own (the sanitizer pass
// reports a second release or a use after one).

using Check = std::function<bool()>;
// Lets a callable be a column of the test table. The macro has to stand outside any namespace and
// before the first addColumn<Check>.
Q_DECLARE_METATYPE(Check)

namespace {

// Neither the file nor its folders should exist, so an open must fail on the path itself and not
// on the contents.
const char* const kMissing = "/nonexistent/folder/missing.mp4";

} // namespace

class tst_HandleWrapperRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void failureValues_data();
    void failureValues();
    void borrowedConfigurationIsNotReleased();
    void movedConfigurationIsReleasedOnce();
    void borrowedInfoIsNotClosed();
    void memorySource();
    void abortSwitchEndsOpens();

private:
    // Lives as long as the test object, so the output paths made from it stay usable for all rows
    // and the folder is removed at the end.
    QTemporaryDir m_out;
};

void tst_HandleWrapperRules::initTestCase()
{
    TestEnv::isolateHome();
    QVERIFY(m_out.isValid());
}

void tst_HandleWrapperRules::failureValues_data()
{
    QTest::addColumn<Check>("check");
    // The rows run after this function has returned, so the lambdas capture these byte arrays by
    // value. A captured constData() pointer would dangle.
    const QByteArray output = (m_out.path() + "/out.mp4").toUtf8();
    const QByteArray source = TestEnv::fixture("h264_aac.mp4").toUtf8();

    // Each row makes its wrapper in the state it names and answers whether every call gave its failure
    // value; the release at the end of each row comes after an explicit one.
    QTest::newRow("configuration without handle") << Check([] {
        YWConvertConfigClass config;
        // The one array serves both pointer arguments, and its length matches the count of 1
        // passed with them.
        const double bands[1] = { 1000 };
        const bool none = !config.IsCreateConfig() && !config.getConfig()
            && !config.SetVideoCodec_ConvertConfig(28) && !config.SetVideoCrop_ConvertConfig(0, 0, 1, 1)
            && !config.SetMetaData_ConvertConfig("title", "x")
            && !config.SetAudioEqualize_ConvertConfig(bands, bands, 1)
            && !config.ChangeSpeed_ConvertConfig(50);
        // Releasing what was never created must do nothing; the destructor then goes through the
        // same state once more.
        config.Release_ConvertConfig();
        return none;
    });
    // These are static helpers that take a blob and no wrapper, so null is the state under test.
    QTest::newRow("metadata blob of nothing") << Check([] {
        return !YWConvertConfigClass::ReleaseMetaDataBlob_ConvertConfig(nullptr)
            && !YWInfoClass::GetMetaDataBlobData_Info(nullptr)
            && YWInfoClass::GetMetaDataBlobSize_Info(nullptr) == 0;
    });
    QTest::newRow("converter without handle") << Check([output] {
        YWConverterClass converter;
        YWConvertConfigClass config;
        // The configuration does get a handle, so the refusals below come from the converter's
        // missing one and not from a bad argument.
        config.Create_ConvertConfig();
        const bool none = !converter.IsCreateConverter()
            && !converter.Open_Converter(kMissing, output.constData(), "", config)
            && !converter.OpenDVD_Converter(kMissing, output.constData(), "", config)
            && !converter.SetTimeRange_Converter(0, 0) && !converter.Start_Converter()
            && !converter.IsCompleted_Converter() && !converter.IsStopped_Converter()
            && converter.GetPosition_Converter() == 0 && converter.GetDuration_Converter() == 0
            && !converter.Stop_Converter() && !converter.Close_Converter()
            && !converter.AddChapter_Converter(0, 1, "c");
        converter.Release_Converter();
        return none;
    });
    QTest::newRow("converter after a failed open") << Check([output] {
        YWConverterClass converter;
        converter.Create_Converter(false);
        YWConvertConfigClass config;
        config.Create_ConvertConfig();
        // Evaluated before the releases, because it also demands that the failed open left the
        // converter's handle in place.
        const bool none = converter.IsCreateConverter()
            && !converter.Open_Converter(kMissing, output.constData(), "", config)
            && !converter.Start_Converter() && !converter.IsCompleted_Converter()
            && converter.GetPosition_Converter() == 0;
        converter.Release_Converter();
        converter.Release_Converter();
        // The handle must be gone after the releases, and the failed open must not have left an
        // output file behind.
        return none && !converter.IsCreateConverter() && !QFile::exists(QString::fromUtf8(output));
    });
    // Here the handle exists but nothing was opened, so the refusal has to come from the missing
    // source. The destructor does the only release.
    QTest::newRow("lossless converter refuses a start before an open") << Check([] {
        YWConverterClass converter;
        converter.Create_Converter(true);
        return converter.IsCreateConverter() && !converter.Start_Converter()
            && !converter.IsCompleted_Converter();
    });
    QTest::newRow("merger without handle") << Check([output, source] {
        YWMergerClass merger;
        YWConvertConfigClass config;
        // As for the converter, a real configuration leaves the missing merger handle as the only
        // reason to refuse.
        config.Create_ConvertConfig();
        const bool none = !merger.IsCreateMerger() && !merger.Open_Merger(output.constData(), "", config)
            && !merger.Start_Merger() && !merger.AddTask_Merger(source.constData(), 0, 0, config)
            && !merger.AddDVDTask_Merger(source.constData(), 0, 0, config) && !merger.IsCompleted_Merger()
            && !merger.IsStopped_Merger() && merger.GetPosition_Merger() == 0
            && merger.GetDuration_Merger() == 0 && !merger.Stop_Merger() && !merger.Close_Merger();
        merger.Release_Merger();
        return none;
    });
    // Its own output name, since this row really opens an output, while the converter row checks
    // that out.mp4 does not exist.
    const QByteArray merged = (m_out.path() + "/merged.mp4").toUtf8();
    QTest::newRow("merger task on a missing source") << Check([merged] {
        YWMergerClass merger;
        merger.Create_Merger(false);
        YWConvertConfigClass config;
        config.Create_ConvertConfig();
        // The merger is opened and started before it gets a task, so both calls must succeed with
        // no source known. Only then does the refusal of the missing source say something about
        // AddTask_Merger.
        const bool opened = merger.Open_Merger(merged.constData(), "mp4", config) && merger.Start_Merger();
        const bool refused = !merger.AddTask_Merger(kMissing, 0, 0, config) && !merger.IsCompleted_Merger();
        merger.Stop_Merger();
        merger.Close_Merger();
        merger.Release_Merger();
        merger.Release_Merger();
        return opened && refused && !merger.IsCreateMerger();
    });
    // Text and data getters answer null, counts and sizes 0, and yes-or-no calls false. Callers
    // can rely on these without asking for the handle first.
    QTest::newRow("info without handle") << Check([] {
        YWInfoClass info;
        const char bytes[4] = { 1, 2, 3, 4 };
        return !info.OpenMemory_Info(bytes, sizeof bytes) && !info.GetFormatName_Info()
            && !info.CanSeek_Info() && !info.HasAudio_Info() && info.GetVideoCount_Info() == 0
            && info.GetAudioCount_Info() == 0 && !info.SetVideoIndex_Info(0) && !info.GetVideoCodecName_Info()
            && !info.GetAudioExtraData_Info() && info.GetSubtlExtraDataSize_Info() == 0
            && info.GetVideoTrackValue64_Info() == 0 && info.GetVideoImageSize_Info(nullptr) == 0;
    });
    QTest::newRow("info after a failed open") << Check([] {
        YWInfoClass info;
        info.Create_Info();
        // The failed open keeps the handle, yet the getters must answer as if there were none.
        const bool none = info.IsCreateInfo() && !info.Open_Info(kMissing) && !info.HasVideo_Info()
            && info.GetAudioCount_Info() == 0 && !info.GetFormatName_Info() && info.GetDuration_Info() == 0;
        info.Release_Info();
        info.Release_Info();
        return none && !info.IsCreateInfo();
    });
}

void tst_HandleWrapperRules::failureValues()
{
    QFETCH(Check, check);
    // A row yields a single bool and its && chain stops at the first wrong answer, so a failure
    // names the row but not the call.
    QVERIFY(check());
}

void tst_HandleWrapperRules::borrowedConfigurationIsNotReleased()
{
    YWConvertConfigClass owner;
    owner.Create_ConvertConfig();
    QVERIFY(owner.IsCreateConfig());
    {
        // The view shares the owner's handle without owning it, so it must not be used after the
        // owner has released it.
        YWConvertConfigClass view = YWConvertConfigClass::borrow(owner.getConfig());
        QCOMPARE(view.getConfig(), owner.getConfig());
        // Setting through the view shows that a borrowed handle is fully usable, not just
        // comparable.
        QVERIFY(view.SetVideoBitRate_ConvertConfig(1000000));
        view.Release_ConvertConfig();
        QVERIFY(!view.IsCreateConfig());
    }
    // Still the owner's, and alive.
    QVERIFY(owner.SetVideoBitRate_ConvertConfig(2000000));
}

void tst_HandleWrapperRules::movedConfigurationIsReleasedOnce()
{
    YWConvertConfigClass first;
    first.Create_ConvertConfig();
    // Remembered as a plain address, to follow the one handle from first to second to third.
    void* handle = first.getConfig();
    QVERIFY(handle);
    YWConvertConfigClass second(std::move(first));
    // Reading first after the move is intended: a moved-from wrapper must behave like one that
    // never had a handle.
    QVERIFY(!first.IsCreateConfig());
    QVERIFY(!first.SetVideoQuality_ConvertConfig(3));
    QCOMPARE(second.getConfig(), handle);
    // It gets a handle of its own so that the assignment below has something to release; an empty
    // target would not exercise that.
    YWConvertConfigClass third;
    third.Create_ConvertConfig();
    // The handle third held is released here, second's goes to third.
    third = std::move(second);
    QCOMPARE(third.getConfig(), handle);
    QVERIFY(third.SetVideoQuality_ConvertConfig(3));
    // A second create drops the first handle before it makes one.
    third.Create_ConvertConfig();
    // The address is not compared with the old one, because an allocator may hand out a freed
    // address again.
    QVERIFY(third.IsCreateConfig());
}

void tst_HandleWrapperRules::borrowedInfoIsNotClosed()
{
    // Made with the library's own calls, so no wrapper owns it and the test itself has to close
    // and release it at the end.
    void* handle = NcCreate_Info(-1);
    QVERIFY(handle);
    QVERIFY(NcOpen_Info(handle, TestEnv::fixture("h264_aac.mp4").toUtf8().constData()));
    const uint64_t duration = NcGetDuration_Info(handle);
    // Must not be 0, the wrapper's failure value, or the later comparisons would hold even for a
    // dead handle.
    QVERIFY(duration > 0);
    {
        YWInfoClass view;
        // A borrow drops the view's own handle first.
        view.Create_Info();
        view.Borrow_Info(handle);
        QCOMPARE(view.GetDuration_Info(), duration);
        view.Release_Info();
        QVERIFY(!view.IsCreateInfo());
        // Borrowed again so that the destructor meets a borrowed handle too; after the release
        // above it would have nothing to give back.
        view.Borrow_Info(handle);
    }
    // Neither the release nor the view's end closed it.
    QCOMPARE(NcGetDuration_Info(handle), duration);
    QVERIFY(NcHasVideo_Info(handle));
    NcClose_Info(handle);
    NcRelease_Info(handle);
}

void tst_HandleWrapperRules::memorySource()
{
    QFile file(TestEnv::fixture("h264_aac.mp4"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    YWInfoClass info;
    info.Create_Info();
    QVERIFY(!info.OpenMemory_Info(nullptr, 0));
    // The text is exactly 16 characters long, so the count covers it without the terminating zero.
    QVERIFY(!info.OpenMemory_Info("not a media file", 16));
    // A second wrapper keeps the good open independent of the two failed ones.
    YWInfoClass fresh;
    fresh.Create_Info();
    QVERIFY(fresh.OpenMemory_Info(bytes.constData(), uint64_t(bytes.size())));
    // The stream the wrapper made is gone; the handle reads its own copy.
    QVERIFY(fresh.HasVideo_Info());
    QVERIFY(fresh.GetDuration_Info() > 0);
}

void tst_HandleWrapperRules::abortSwitchEndsOpens()
{
    const QByteArray path = TestEnv::fixture("h264_aac.mp4").toUtf8();
    QVERIFY(NorvaLibrary::SetInterrupt_Global(true));
    YWInfoClass refused;
    refused.Create_Info();
    // The result is only stored here. QVERIFY returns from the function when it fails, which would
    // leave the switch raised for every later open in the process.
    const bool openedWhileRaised = refused.Open_Info(path.constData());
    QVERIFY(NorvaLibrary::SetInterrupt_Global(false));
    QVERIFY(!openedWhileRaised);
    YWInfoClass opened;
    opened.Create_Info();
    // Shows that lowering the switch is enough for opens to work again.
    QVERIFY(opened.Open_Info(path.constData()));
}

QTEST_MAIN(tst_HandleWrapperRules)
#include "tst_HandleWrapperRules.moc"
