#pragma once

#include "QYWBaseRectImageDraw.h"

#include <QComboBox>
#include <QFont>
#include <QMargins>
#include <QPoint>
#include <QVariant>

#include <functional>

class QComboBoxItemAttribute;
class QImage;
class QListWidget;
class QYWBaseButton;
class QYWComboBoxItem;

// The kit's skinned combo box. The closed box is drawn by the rectangle mixin (skin image, current text,
// optional image drop-down button); once a skin is set the popup is a list whose rows are
// QYWComboBoxItem widgets painted from one look record. The popup's look is also kept as style-sheet
// rules, each setter replacing its own earlier rule.
class QYWComboBox : public QComboBox, public QYWBaseRectImageDraw
{
    Q_OBJECT

public:
    explicit QYWComboBox(QWidget* parent = nullptr);
    ~QYWComboBox() override;

    // The skin of the box; when it loads the first time, the popup becomes the kit's item list.
    bool setBackgroundImage(const QString& path);
    // The four-cell drop-down button; a missing file leaves the box without button.
    bool setButtonImage(const QString& path, bool keepSize);
    void setButtonKeepSize(bool keepSize);
    bool buttonKeepSize() const;
    QYWBaseButton* dropDownButton() const;
    void setBtnMargins(int left, int top, int right, int bottom);
    void setBtnMargins(const QMargins& margins);
    QMargins btnMargins() const;
    void setTextColor(const QColor& color);
    void setTextColor(
        const QColor& normal, const QColor& hover, const QColor& pressed, const QColor& disabled);
    void setFont(const QFont& font);
    void setEditable(bool editable);
    void InitMacStyle();

    void setItemFont(const QFont& font);
    QFont itemFont() const;
    void setItemTextColor(
        const QColor& normal, const QColor& hover, const QColor& pressed, const QColor& disabled);
    void setItemTextColor(const QColor& color);
    QColor itemTextColor(int state) const;
    void setItemTextMargins(int left, int top, int right, int bottom);
    QMargins itemTextMargins() const;
    void setItemIconRect(const QRect& rect);
    void setItemHeight(int height);
    int itemHeight() const;
    void setItemWidth(int width);
    int itemWidth() const;
    void setItemBgColor(const QColor& color);
    void setItemHoverColor(const QColor& color);
    QColor itemHoverColor() const;
    void setItemSelectedColor(const QColor& color);
    void setItemBorder(int width, const QColor& color);
    void setItemSpacing(int spacing, const QColor& color);
    void setItemAlignment(Qt::Alignment alignment);
    void setSeparatorColor(const QColor& color);
    void addSeparator();
    void setItemSeparator(int index, bool on);
    void setItemWidgtPos(const QPoint& pos);
    QPoint itemWidgtPos() const;
    QWidget* getItemWidgt(int index) const;
    bool IsValid(int index) const;
    void setPopupOffestPoint(const QPoint& offset);
    QComboBoxItemAttribute itemAttribute() const;

    void addItem(const QString& text, const QVariant& data = QVariant());
    void addItem(const QImage* image, const QString& text, const QVariant& data = QVariant());
    void insertItem(int index, const QImage* image, const QString& text, const QVariant& data = QVariant());
    void insertItem(int index, const QString& text, const QVariant& data = QVariant());
    void addItems(const QStringList& texts);
    void insertItems(int index, const QStringList& texts);
    void removeItem(int index);
    void setItemText(int index, const QString& text);

    // The custom popup list, once a skin is set.
    QListWidget* popupList() const;
    // The row widget of the item at the index, null without one.
    QYWComboBoxItem* comboItem(int index) const;
    bool hasCustomPopup() const;
    // All style-sheet rules written so far.
    QString styleSheetText() const;
    // The widest item text (with margins) or the box width less the popup border, whichever is larger.
    int calcItemMaxWidth() const;

signals:
    void emitShowPopup();
    void emitClicked();

public slots:
    void showPopup() override;
    void hidePopup() override;
    void changeEditColor(const QString& text);
    void drawTextChange(const QString& text);
    void currentIndexChangeSlot(int index);

protected:
    virtual void AddItemWidget(QYWComboBoxItem* item, int index);
    virtual void removeItemWidgt(QYWComboBoxItem* item);
    virtual void setShowText(const QString& text);
    // Whether the arrow keys and the wheel on the closed box move its current row; a box whose current
    // row it does not show answers false.
    virtual bool rowsFollowKeys() const { return true; }

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // The line edit is there but hidden: the box shows an item's text that cannot be typed.
    bool hidesEditor() const;
    // A row picked by a key: current and reported as the user's choice, as a row picked in the popup.
    void chooseRow(int row);
    void replaceRule(const QString& begin, const QString& endMarker, const QString& rule);
    void applyLineEditColor(QLineEdit* edit);
    void placeButton();
    void placeLineEdit();
    void updateItemSizes();
    void forEachItem(const std::function<void(QYWComboBoxItem*)>& apply);
    void refreshItemAttributes();

    struct Private;
    Private* d;
};
