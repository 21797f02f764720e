#pragma once

#include "QBaseItem.h"

#include <QImage>
#include <QString>

class Ui_QHorizontalListItem;

// One tile of the thumbnail list: a pack thumbnail under a frame image whose look follows the tile's
// state (the frame file holds four frames side by side), and a caption kept inside the tile (elided when
// it is wider) so that neighbouring captions keep a visible gap between them. The strip widens its tiles
// so that the captions fit whole.
class QHorizontalListItem : public QBaseItem
{
    Q_OBJECT

public:
    explicit QHorizontalListItem(QWidget* parent = nullptr);
    ~QHorizontalListItem() override;

    // Loads the four-frame image and sizes the tile's widgets to one frame; a missing or broken file
    // keeps the previous frame and sizes.
    void setCoverImage(const QString& path);
    // Thumbnail (stretched over the frame's area; a missing file keeps the previous one) and caption.
    void setItem(const QString& imagePath, const QString& title);
    void setMouseState(QMouseState state) override;
    void updateControlsPosition();
    void initControls();
    // Shows or hides the caption text; the strip hides it while the tile is cut by the strip's edge.
    void setCaptionShown(bool shown);
    bool isCaptionShown() const { return m_captionShown; }

    // Pixels kept free between the captions of two neighbouring tiles.
    static constexpr int kCaptionGap = 6;
    // A tile's width when its caption does not ask for more: the frame's.
    static constexpr int kTileWidth = 56;

    // The tile's width; the frame stays centred, the caption has the width less the gap.
    void setTileWidth(int width);
    // The width the caption's text needs on one line.
    int captionAdvance() const;

    QString title() const { return m_title; }
    // The frame and caption as shown, for tests and screenshots.
    QString shownTitle() const;
    QImage coverImage() const { return m_coverImage; }
    QImage thumbnailImage() const { return m_thumbnail; }
    QImage currentFrame() const;
    QRect frameGeometry() const;
    QRect captionGeometry() const;
    // Where the caption's text may draw, in tile coordinates: the caption inset to the tile less the gap.
    QRect captionTextGeometry() const;

    // The state's frame of a four-frame image: quarter q = width / 4; state 0 columns 0 .. q - 1, 1 the
    // next quarter, 2 the third, any other the fourth.
    static QImage stateFrame(const QImage& frames, int state);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showFrame();
    void showTitle();

    Ui_QHorizontalListItem* ui;
    QImage m_coverImage; // shared with every tile through the skin cache
    QImage m_thumbnail;
    QString m_title;
    bool m_captionShown = true;
};
