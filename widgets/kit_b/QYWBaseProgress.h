#pragma once

#include <QColor>
#include <QImage>
#include <QPair>
#include <QString>
#include <QVector>
#include <QWidget>

class QPainterPath;

// The kit's skinned progress widget: a horizontal or vertical bar drawn from a track image and a fill
// image with rounded ends (palette colours when there are no images), or a ring; with an optional
// value text. The fill and track colours come from QPalette::Highlight and QPalette::Window.
class QYWBaseProgress : public QWidget
{
    Q_OBJECT

public:
    // The opacity a disabled bar is painted with.
    static constexpr qreal kDisabledOpacity = 0.45;

    enum ProgressPolicy
    {
        HorizontalBar = 1,
        VerticalBar = 2,
        Ring = 3,
    };
    enum BarStyle
    {
        RingWithHole = 0,
        FilledPie = 1,
        ThinCircle = 2,
    };

    explicit QYWBaseProgress(QWidget* parent = nullptr);
    ~QYWBaseProgress() override;

    double value() const;
    double minimum() const;
    double maximum() const;
    // (value - minimum) / (maximum - minimum); 0 for an empty range.
    double fraction() const;
    // The track length along the bar: the size less both offsets.
    int trackLength() const;

    void setProgressPolicy(ProgressPolicy policy);
    ProgressPolicy progressPolicy() const;
    // A missing or unreadable file answers false and keeps the current image.
    bool setBottomImage(const QString& path);
    bool setTopImage(const QString& path);
    QImage bottomImage() const;
    QImage topImage() const;
    void setFormat(const QString& format);
    void resetFormat();
    QString format() const;
    QString getFormatValue() const;
    void setCircle(bool rounded);
    void setCircleLenght(int radius);
    void setOffset(int start, int end);
    int getTLOffset() const;
    int getRBOffset() const;
    void setBarStyle(BarStyle style);
    BarStyle barStyle() const;
    void setTextAlignment(int alignment);
    void setTextOffset(float x, float y);
    void setDecimals(int decimals);
    int decimals() const;
    void setOutlinePenWidth(double width);
    double outlinePenWidth() const;
    void setDataPenWidth(double width);
    double dataPenWidth() const;
    void setNullPosition(double degrees);
    double nullPosition() const;
    void setDataColors(const QVector<QPair<double, QColor>>& stops);
    void setUpdateInterval(int ms);
    // The end radius the bar is drawn with.
    int getDefaultCircle();
    // The filled part of the track as a path.
    QPainterPath getProPath();
    // The track rectangle in logical pixels.
    QRect trackRect() const;

signals:
    void valueChanged(double value);

public slots:
    void setRange(double minimum, double maximum);
    void setMinimum(double minimum);
    void setMaximum(double maximum);
    void setValue(double value);
    void setValue(int value);
    void UpdateTime();

protected:
    virtual void DrawBackground(QPainter& painter);
    virtual void DrawBottomImage(QPainter& painter, int radius);
    virtual void DrawTopImage(QPainter& painter, QImage& image, int radius);
    virtual void DrawProgress(QPainter& painter);
    virtual void DrawProgressText(QPainter& painter);
    virtual QString valueToText(double value) const;
    virtual void valueFormatChanged();
    virtual void drawBase(QPainter& painter, const QRectF& rect);
    virtual void drawRoundValue(QPainter& painter, const QRectF& rect, double value, double arc);
    virtual void calculateInnerRect(
        const QRectF& rect, double outerRadius, QRectF& inner, double& innerRadius);
    virtual void drawInnerBackground(QPainter& painter, const QRectF& rect);
    // Called whenever the geometry of the bar may have changed (resize, value, range, offsets).
    virtual void geometryChanged();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    void drawThreePart(QPainter& painter, const QImage& image, const QRect& target, int radius, bool fill);
    bool isBar() const;

private:
    void rebuildBrush();
    void fitToTrack();

    struct Private;
    Private* d;
};
