#pragma once

#include <QList>
#include <QWidget>

class QTextImageButton;
class Ui_QButtonListDlg;

// A bar of numbered buttons, one per segment, labelled from 1; six show at a time and two arrows scroll
// the window by one. The button of the selected segment carries the checked look, and a click on another
// reports its 0-based index.
class QButtonListDlg : public QWidget
{
    Q_OBJECT

public:
    explicit QButtonListDlg(QWidget* parent = nullptr);
    ~QButtonListDlg() override;

    // Appends a button, checked when asked, and scrolls to the end.
    void addBtnItem(bool checked);
    // Checks a button without a signal and without scrolling; an index outside the list is ignored.
    void setCurrItem(int index);
    // Deletes a button; when it was the checked one, its neighbour takes the check.
    void deleteBtn(int index);
    void deleteAll();
    int getItemCount() const { return m_btnList.size(); }

signals:
    void ClickIndex(int index);

public slots:
    void OnClickBtn();
    void OnPreviousBtn();
    void OnNextBtn();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void InitBtn();
    void RefreshShow();
    void checkButton(QTextImageButton* button);

    Ui_QButtonListDlg* ui;
    int m_showCount = 6;
    int m_btnWidth = 19;
    int m_btnHeight = 19;
    int m_btnSpace = 3;
    int m_firstIndex = 0;
    QTextImageButton* m_btnPrevious = nullptr;
    QTextImageButton* m_btnNext = nullptr;
    QList<QTextImageButton*> m_btnList;
    QTextImageButton* m_currBtn = nullptr;
};
