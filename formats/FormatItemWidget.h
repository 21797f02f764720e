#pragma once

#include <QList>
#include <QScrollArea>
#include <QString>

class ChoiceKeys;
class FormatItem;
class QPlistRead;
class Ui_FormatItemWidget;

// The tiles of one profile category in a five-column grid that scrolls; at most one tile is
// selected. Filled from a profile reader; a press on a tile or on the empty grid is reported. The grid
// is one Tab stop whose arrow keys and Space choose a tile as the mouse does.
class FormatItemWidget : public QScrollArea
{
    Q_OBJECT

public:
    explicit FormatItemWidget(QWidget* parent = nullptr);
    ~FormatItemWidget() override;

    // Replaces every tile with the category's formats, none selected. hideSettings: the tiles get
    // no settings button (High-Speed grid).
    void RefreshItem(const QString& category, QPlistRead* reader, bool hideSettings);
    void AdjustItemPos(FormatItem* item);
    // Selects the tile of the id without a signal; an unknown id leaves every tile unselected.
    void setDefaultItem(const QString& id);
    // The tiles' names again in the language now chosen.
    void retranslate();
    QString getSelItemIcon() const;

    const QList<FormatItem*>& items() const { return m_items; }
    FormatItem* selectedItem() const { return m_selected; }

signals:
    void emitItemPress(const QString& category, const QString& id);
    void emitClickBtnSet(const QString& id);
    void emitClickFormatWgt();
    void emitDoubleClick();

public slots:
    void ItemPress(const QString& category, const QString& id, bool fromCode);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void clearItems();

    static constexpr int kColumns = 5;

    Ui_FormatItemWidget* ui;
    ChoiceKeys* m_keys = nullptr;
    QList<FormatItem*> m_items;
    FormatItem* m_selected = nullptr;
};
