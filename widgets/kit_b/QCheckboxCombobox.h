#pragma once

#include "QYWComboBox.h"

#include <QImage>
#include <QList>

class QComboboxCheckbox;

// A kit combo box whose popup items each carry a check box. Multi-check mode: every box toggles by
// itself, the popup stays open and the closed box names the checked items. Single-choice mode: a press
// on a box makes its item current and closes the popup; exactly the current item's box is checked.
class QCheckboxCombobox : public QYWComboBox
{
    Q_OBJECT

public:
    explicit QCheckboxCombobox(QWidget* parent = nullptr);
    ~QCheckboxCombobox() override;

    // Images of the boxes added from now on; only when the checked file exists.
    bool setCheckImage(const QString& checked, const QString& unchecked);
    void setCheckMode(bool multiCheck);
    bool isMultiCheck() const;
    void setItemCheckboxable(bool shown);
    void setCheckboxPos(const QPoint& pos);
    bool itemCheckState(int index) const;
    void setCheckState(int index, bool checked);
    void setCheckAll(bool checked);
    void deleteAllItem();
    void clearItemWidgt();
    // The texts of the checked items in item order, joined by ";"; empty when none is checked.
    QString getSelectItemText() const;
    int checkboxCount() const;
    QComboboxCheckbox* checkbox(int index) const;

signals:
    void emitClickCheckbox(int index);
    void emitStateChange(int index, int state);

public slots:
    void clickCheckbox();
    void clickRadio();
    void slotStateChanged(int state);
    void selectChange(int index);
    void showPopup() override;
    void hidePopup() override;

protected:
    // In multi-check mode the box names the checked rows, not a current row: no key and no wheel moves it.
    bool rowsFollowKeys() const override { return !m_multiCheck; }
    // In multi-check mode a row chosen in the popup (a click on its text, Space or Enter) ticks its box as
    // a click on the box does, and the popup stays open.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void AddItemWidget(QYWComboBoxItem* item, int index) override;
    void removeItemWidgt(QYWComboBoxItem* item) override;
    void setShowText(const QString& text) override;

private:
    int indexOfSender() const;
    bool clickBoxOf(int row);

    bool m_boxesShown = true;
    QList<QComboboxCheckbox*> m_boxes;
    QImage m_checked;
    QImage m_unchecked;
    bool m_multiCheck = true;
};
