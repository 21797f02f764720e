#pragma once

#include <QWidget>

class QTextImageButton;
class Ui_CategoriesBtnWgt;

// A bare row for the category tabs of one mode; the chooser creates and owns the tabs.
class CategoriesBtnWgt : public QWidget
{
    Q_OBJECT

public:
    explicit CategoriesBtnWgt(QWidget* parent = nullptr);
    ~CategoriesBtnWgt() override;

    void AddBtnItem(QTextImageButton* button);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Ui_CategoriesBtnWgt* ui;
};
