// Time to create the Free Mode rows of 100 segments as the segment list does: each row built, given its
// item (times, bar, thumbnail, output setting) and added to the list's layout, then the list laid out
// and painted once. Target: 100 rows in at most 0.5 s.
#include "AttributeSetting.h"
#include "QIAnyUtil.h"
#include "QVideoConvertItem.h"
#include "YwVideoConvertItem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const int kRows = 100;
const int kRuns = 7;

QImage thumbnail(int i)
{
    QImage image(160, 90, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((i * 37) % 360, 160, 200));
    return image;
}

double createRows(std::vector<std::unique_ptr<YwVideoConvertItem>>& items)
{
    QScrollArea area;
    area.resize(760, 400);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(5, 2, 5, 2);
    layout->setSpacing(2);
    area.setWidget(content);
    area.setWidgetResizable(true);
    area.show();
    QApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    for (auto& item : items) {
        auto* row = new QVideoConvertItem(content);
        row->setVideoItemInfo(item.get());
        layout->addWidget(row);
    }
    QApplication::processEvents();
    area.repaint();
    content->grab(); // paints every row, also those scrolled out of view
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString icon = QIAnyUtil::getResourcePath() + "/image/CutListDlg/Video_icon.png";
    if (!QFileInfo::exists(icon)) {
        std::fprintf(stderr, "skin images missing (%s): build skin_images first\n", qPrintable(icon));
        return 1;
    }
    AttributeSetting::createShared()->fileFormat = QStringLiteral("MP4");

    std::vector<double> seconds;
    for (int run = 0; run < kRuns; ++run) {
        std::vector<std::unique_ptr<YwVideoConvertItem>> items;
        for (int i = 0; i < kRows; ++i) {
            auto item = std::make_unique<YwVideoConvertItem>();
            item->m_duration = 3600ULL * 1000000;
            item->placeCut(uint64_t(i) * 30 * 1000000, uint64_t(i) * 30 * 1000000 + 20 * 1000000);
            item->m_bSelected = i == kRows - 1;
            item->setIndex(i);
            // Half the rows already have their thumbnail.
            if (i % 2 == 0)
                item->setCoverImage(new QImage(thumbnail(i)));
            items.push_back(std::move(item));
        }
        seconds.push_back(createRows(items));
    }
    std::sort(seconds.begin(), seconds.end());
    std::printf("segment rows: %d rows created, shown and painted: median %.3f s, best %.3f s, worst %.3f s "
                "(%d runs; target <= 0.5 s)\n",
        kRows, seconds[kRuns / 2], seconds.front(), seconds.back(), kRuns);
    return seconds[kRuns / 2] <= 0.5 ? 0 : 2;
}
