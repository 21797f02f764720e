// The segment list's film strip of a 60 s 1080p file: from setLineBgImage to the tenth picture shown on
// the time line, set against the same file's ten thumbnails taken in this process as bench_probe_thumbs
// takes them (one open, ten pictures at the source size). Target: at most 1.1x. Also the restart wait:
// setLineBgImage called again while the worker runs, timed until it returns, the old worker then ended.
//
// Usage: bench_strip   ($BENCH_1080P names a file made earlier by the same recipe, else one is made)
#include "BenchHome.h"
#include "BenchSource.h"
#include "BenchStats.h"
#include "QSimpleTimeLine.h"
#include "QVideoCutManageDlg.h"
#include "QVideoSettingXml.h"
#include "StripPicture.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include "NorvaCodec.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const int kRuns = 7;
const int kPictures = 10;

using BenchStats::median;

// As bench_probe_thumbs: one open, ten evenly spread pictures at the source size.
double tenThumbnails(const QString& path, uint64_t duration)
{
    QElapsedTimer timer;
    timer.start();
    void* info = NcCreate_Info(-1);
    NcOpen_Info(info, path.toUtf8().constData());
    int pictures = 0;
    for (int i = 0; i < kPictures; ++i) {
        unsigned char* bytes = NcGetVideoImage_Info(info, duration * unsigned(i) / kPictures, 1, 0, 0, 0);
        if (bytes) {
            ++pictures;
            NcFreeVideoImage_Info(info, bytes);
        }
    }
    NcClose_Info(info);
    NcRelease_Info(info);
    if (pictures != kPictures)
        std::fprintf(stderr, "only %d thumbnails\n", pictures);
    return timer.nsecsElapsed() / 1e9;
}

// The strip's own ten pictures taken here, one after the other, made ready for the strip's slot as the
// worker makes them: the picture path without the worker thread and the GUI thread's part.
double tenStripPictures(const QString& path, uint64_t duration, const QSize& slot)
{
    QElapsedTimer timer;
    timer.start();
    void* info = NcCreate_Info(-1);
    NcOpen_Info(info, path.toUtf8().constData());
    for (int i = 0; i < kPictures; ++i)
        StripPicture::takeForSlot(info, duration * unsigned(i) / kPictures, slot);
    NcClose_Info(info);
    NcRelease_Info(info);
    return timer.nsecsElapsed() / 1e9;
}

// Pictures of the panel's current source shown so far; counted after the panel has shown each.
class ShownCounter
{
public:
    explicit ShownCounter(QVideoCutManageDlg& panel)
    {
        QObject::connect(
            &panel, &QVideoCutManageDlg::seedLineImage, &panel,
            [this, &panel](const QImage&, int generation) {
                if (quint32(generation) == panel.getFileID())
                    ++shown;
            },
            Qt::QueuedConnection);
    }
    int shown = 0;
};

// Runs the event loop, asleep between events as the program's own loop is (a loop that polls would take
// processor time from the worker), until done holds or ms have passed.
bool waitFor(const std::function<bool()>& done, int ms)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    if (!done())
        loop.exec();
    return done();
}

} // namespace

int main(int argc, char** argv)
{
    const BenchHome home;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    NcSetGlobalFlags_Global(1, 1);

    QTemporaryDir work;
    const QString big = BenchSource::make1080p(work.path());
    if (big.isEmpty()) {
        std::fprintf(stderr, "ffmpeg could not make the input\n");
        return 1;
    }
    void* info = NcCreate_Info(-1);
    if (!NcOpen_Info(info, big.toUtf8().constData())) {
        std::fprintf(stderr, "the library could not open the input\n");
        return 1;
    }
    const uint64_t duration = NcGetDuration_Info(info);
    NcClose_Info(info);
    NcRelease_Info(info);

    // The strip shows in Simple Mode, below a row of the file, as after an import.
    QVideoSettingXml::GetItemValue("LISTMODEL_ITEM", "ListModel_Line", "N");
    QVideoSettingXml::SetItemValue("LISTMODEL_ITEM", "ListModel_Line", "Y");
    QWidget window;
    window.resize(820, 600);
    auto* central = new QWidget(&window);
    central->setGeometry(0, 0, 820, 600);
    auto* panel = new QVideoCutManageDlg(central);
    panel->setGeometry(0, 0, 800, 300);
    window.show();
    QApplication::processEvents();

    YwVideoConvertManager* list = YwVideoConvertManager::getConvertManagerObject(nullptr);
    auto* item = new YwVideoConvertItem;
    item->m_filePath = big;
    item->m_duration = duration;
    item->placeCut(0, duration);
    item->m_bSelected = true;
    item->setIndex(list->addConverItem(item, -1));
    panel->addConvertItem(item);
    panel->setLineTime(duration);
    panel->OnBtnShowList();
    ShownCounter counter(*panel);
    // The slots setLineBgImage makes.
    panel->timeLine()->setImageCount(kPictures);
    const QSize slot = panel->timeLine()->imageSlotSize();

    tenThumbnails(big, duration); // warms the file cache and the decoder's first use
    std::vector<double> strip, thumbs, pictures;
    for (int run = 0; run < kRuns; ++run) {
        thumbs.push_back(tenThumbnails(big, duration));
        pictures.push_back(tenStripPictures(big, duration, slot));
        QElapsedTimer timer;
        timer.start();
        counter.shown = 0;
        panel->setLineBgImage(item);
        if (!waitFor([&] { return counter.shown >= kPictures; }, 60000)) {
            std::fprintf(stderr, "the strip showed %d pictures\n", counter.shown);
            return 1;
        }
        strip.push_back(timer.nsecsElapsed() / 1e9);
        panel->stopShowLineBgImage();
    }

    // Restarts at spread moments of a fill: how long setLineBgImage holds the GUI thread.
    std::vector<double> waits;
    const double fill = median(strip);
    for (int i = 0; i < 2 * kPictures; ++i) {
        panel->setLineBgImage(item);
        const int delayMs = int(fill * 1000 * i / (2 * kPictures));
        QElapsedTimer pause;
        pause.start();
        waitFor([&] { return pause.elapsed() >= delayMs; }, delayMs + 100);
        QElapsedTimer timer;
        timer.start();
        panel->setLineBgImage(item);
        waits.push_back(timer.nsecsElapsed() / 1e9);
    }
    panel->stopShowLineBgImage();
    QApplication::processEvents();

    const double ours = median(strip);
    const double reference = median(thumbs);
    std::printf("film strip, 60 s 1920x1080 H.264, median of %d runs:\n", kRuns);
    std::printf("  setLineBgImage to picture %d shown  %.3f s (best %.3f, worst %.3f)\n", kPictures, ours,
        *std::min_element(strip.begin(), strip.end()), *std::max_element(strip.begin(), strip.end()));
    std::printf("  ten thumbnails in-process         %.3f s (one picture %.3f s)\n", reference,
        reference / kPictures);
    std::printf("  the strip's ten pictures in-process %.3f s (ratio %.3f), each made for a %dx%d slot\n",
        median(pictures), median(pictures) / reference, slot.width(), slot.height());
    std::printf("  ratio %.3f (target <= 1.1)\n", ours / reference);
    std::printf("  restart wait: worst %.3f s, median %.3f s over %d restarts during a fill\n",
        *std::max_element(waits.begin(), waits.end()), median(waits), int(waits.size()));
    panel->ActionDeleteALL();
    return ours / reference <= 1.1 ? 0 : 2;
}
