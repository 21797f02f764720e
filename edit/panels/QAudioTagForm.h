#pragma once

#include "QEditPanelBase.h"

#include <string>

class QResizeEvent;
class Ui_QAudioTagForm;

// The "Tag" tab: the metadata written into the segment's output (title, artist, numbers, genre,
// comment, cover). Every edit goes into the model's tag record at once; the preview is not involved.
class QAudioTagForm : public QEditPanelBase
{
    Q_OBJECT

public:
    explicit QAudioTagForm(QWidget* parent = nullptr);
    ~QAudioTagForm() override;

    Ui_QAudioTagForm* form() const { return ui; }

    // Shows the cover and stores it in the record; answers whether a picture shows.
    bool setTagImg(const std::string& bytes, int count);
    QString getThumbnailPath() const { return m_coverPath; }
    // Whether the model's record differs from the one read at the last load.
    bool audioTagInfoChange() const;

    // The folder the next cover dialog opens in, shared by every Tag tab of the process.
    static QString g_path;

public slots:
    void loadingSetting() override;
    void onTextChanged(const QString& text);
    void genreTextChanged(const QString& text);
    void onCommentsTextChanged();
    void setTagImage();
    void onDeleteImage();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void initControls();
    template <class Change>
    void changeRecord(Change&& change);

    Ui_QAudioTagForm* ui;
    QString m_coverPath;
    VEAudioTagInfo m_loaded;
};
