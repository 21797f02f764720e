/*
 * Works out where a cropped, padded and turned picture should lie in an output frame, then samples
 * a real image against that. The caller hands the result of expected to compare, which asks
 * expectedAt for the code due at each sample point and classify for the code its pixel shows. Both
 * speak the same codes, so comparing two ints decides, and name puts them into words for the
 * report.
 */
#include "PreviewGridCheck.h"

#include <QStringList>

#include <cmath>

namespace {

// What a sample shows: a grid cell 0..15 (row x 4 + column), the pad colour, or something else.
enum { PadColour = 16, Unknown = -1 };

// Red is read as 40 + 60 x column and green as 40 + 60 x row, with blue near 200: (160, 100, 200)
// is column 2, row 1, code 6.
int classify(QRgb pixel)
{
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    // Tested before the blue range, which would turn magenta's 255 away.
    if (r > 225 && g < 30 && b > 225)
        return PadColour;
    if (qAbs(b - 200) > 25)
        return Unknown;
    const double column = (r - 40) / 60.0;
    const double row = (g - 40) / 60.0;
    const int c = int(std::lround(column));
    const int w = int(std::lround(row));
    // 0.3 of a step is 18 colour levels; a blend further than that from a cell's colour counts as
    // no cell.
    if (c < 0 || c > 3 || w < 0 || w > 3 || qAbs(column - c) > 0.3 || qAbs(row - w) > 0.3)
        return Unknown;
    return w * 4 + c;
}

QString name(int code)
{
    if (code == PadColour)
        return "pad";
    if (code == Unknown)
        return "?";
    return QString("c%1r%2").arg(code % 4).arg(code / 4);
}


// The preview as the table of the crop settings has it: the crop (or pan) window shown at the display
// aspect, padded or stretched to it, turned, then fitted whole into the output frame.
} // namespace

PreviewGridCheck::Expected PreviewGridCheck::expected(const VECropSettings& r, QSize output)
{
    const bool turned = r.rotation % 180 != 0;
    Expected e;
    e.rotation = r.rotation;
    const bool pan = r.panScan == 1;
    e.source = pan ? QRectF(r.panX, r.panY, r.panWidth, r.panHeight)
                   : QRectF(r.cropX, r.cropY, r.cropWidth, r.cropHeight);
    // Fractions become pixels of the 1920x1080 source, so a whole crop gives 16:9 and not 1.
    const double crop = e.source.width() * 1920 / (e.source.height() * 1080);
    double ratio = crop;
    bool padded = true;
    if (pan) {
        // Inverted for a quarter turn, so that boxAspect comes out as the frame's own aspect and
        // the window fills the frame.
        ratio = turned ? double(output.height()) / output.width() : double(output.width()) / output.height();
        padded = false;
    } else if (r.aspectMode == 2) {
        // The ratio is that of the picture after the turn. In the padding branch below it is taken
        // before the turn, so 4:3 turned by 90 is shown as 3:4.
        ratio = turned ? double(r.ratioHeight) / r.ratioWidth : double(r.ratioWidth) / r.ratioHeight;
        padded = false;
    } else if (r.ratioWidth > 0 && r.ratioHeight > 0) {
        ratio = double(r.ratioWidth) / r.ratioHeight;
    }
    const double frame = double(output.width()) / output.height();
    const double boxAspect = turned ? 1 / ratio : ratio;
    const double pictureAspect = turned ? 1 / crop : crop;
    // A 4:3 box in a 16:9 frame is 0.75 wide and 1 high; a 16:9 picture padded into it then
    // shrinks to 0.75 x 0.75.
    QSizeF box = boxAspect >= frame ? QSizeF(1, frame / boxAspect) : QSizeF(boxAspect / frame, 1);
    QSizeF picture = box;
    if (padded) {
        if (pictureAspect >= boxAspect)
            picture = QSizeF(box.width(), box.height() * boxAspect / pictureAspect);
        else
            picture = QSizeF(box.width() * pictureAspect / boxAspect, box.height());
    }
    e.picture = QRectF((1 - picture.width()) / 2, (1 - picture.height()) / 2, picture.width(), picture.height());
    return e;
}

namespace {

// The source cell a frame point shows, or Unknown near an edge or a cell border, where scaling blurs.
int expectedAt(const PreviewGridCheck::Expected& e, double u, double v, double marginU, double marginV)
{
    const QRectF& p = e.picture;
    const bool inside = u > p.left() + marginU && u < p.right() - marginU && v > p.top() + marginV
        && v < p.bottom() - marginV;
    const bool outside = u < p.left() - marginU || u > p.right() + marginU || v < p.top() - marginV
        || v > p.bottom() + marginV;
    if (outside)
        return PadColour;
    if (!inside)
        return Unknown;
    const double pu = (u - p.left()) / p.width();
    const double pv = (v - p.top()) / p.height();
    double qx = pu, qy = pv;
    switch (e.rotation) {
    // The turn is walked backwards, from frame to source: at 90 the frame's top right (1, 0) shows
    // the source's top left (0, 0).
    case 90:
        qx = pv;
        qy = 1 - pu;
        break;
    case 180:
        qx = 1 - pu;
        qy = 1 - pv;
        break;
    case 270:
        qx = 1 - pv;
        qy = pu;
        break;
    default:
        break;
    }
    const double sx = (e.source.left() + qx * e.source.width()) * 4;
    const double sy = (e.source.top() + qy * e.source.height()) * 4;
    const double nearBorder = 0.08;
    // For a source within the picture this also rejects values next to 4, so the truncation below
    // stays in 0..3.
    if (qAbs(sx - std::round(sx)) < nearBorder || qAbs(sy - std::round(sy)) < nearBorder)
        return Unknown;
    return int(sy) * 4 + int(sx);
}

} // namespace

QString PreviewGridCheck::compare(const QImage& image, const Expected& e, int* checkedInside, int* checkedPad)
{
    // Returns before the counts are written, so the caller's variables keep their values.
    if (image.isNull() || image.width() < 32 || image.height() < 32)
        return "no picture";
    QStringList differences;
    int inside = 0, pad = 0;
    const double marginU = 4.0 / image.width();
    const double marginV = 4.0 / image.height();
    for (int j = 0; j < 24; ++j) {
        for (int i = 0; i < 24; ++i) {
            const double u = (i + 0.5) / 24, v = (j + 0.5) / 24;
            const int expected = expectedAt(e, u, v, marginU, marginV);
            if (expected == Unknown)
                continue;
            (expected == PadColour ? pad : inside)++;
            const int actual = classify(image.pixel(int(u * image.width()), int(v * image.height())));
            // Only the report stops at six; the loop goes on so that the counts cover the whole
            // grid.
            if (actual != expected && differences.size() < 6)
                differences << QString("(%1,%2) %3 not %4").arg(u, 0, 'f', 3).arg(v, 0, 'f', 3).arg(name(actual), name(expected));
        }
    }
    if (checkedInside)
        *checkedInside = inside;
    if (checkedPad)
        *checkedPad = pad;
    return differences.join("; ");
}

