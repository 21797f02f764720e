#pragma once

#include <QString>
#include <QWidget>

class Ui_ConvertWidget;

// The Convert page of the Preferences dialog: the output root folder (Reset, Change) and whether to
// turn the computer off after a conversion batch. Nothing is stored before saveSetting.
class ConvertWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ConvertWidget(QWidget* parent = nullptr);
    ~ConvertWidget() override;

    void saveSetting();
    void retranslateUi();
    void initPath();
    void SetOutPath(const QString& path);
    QString outputPath() const { return m_outputPath; }

    // Documents folder + "/Converted/".
    static QString defaultOutputPath();
    // Creates the folder when missing; false when it cannot be made or written to.
    static bool makeOutputFolder(const QString& path);

public slots:
    void OnChangePath();
    void OnResetPath();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Ui_ConvertWidget* ui;
    QString m_outputPath;
};
