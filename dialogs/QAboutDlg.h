#pragma once

#include "QNinePointsImageDialog.h"

#include <QImage>
#include <QString>

class Ui_QAboutDlg;

// The About box: logo, product title, version, ownership notice and a link to the home page.
class QAboutDlg : public QNinePointsImageDialog
{
    Q_OBJECT

public:
    explicit QAboutDlg(QWidget* parent = nullptr);
    ~QAboutDlg() override;

    static QString homePage();
    // The application's own version when it set one, else the product's.
    static QString versionText();

public slots:
    // Opens the home page; the link's own text is not used.
    void OnClickHome(const QString& link);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placeLabels();
    int contentTop() const;

    Ui_QAboutDlg* ui;
    QImage m_logo;
};
