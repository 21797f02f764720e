/*
 * Edits the audio tag record kept by the model: text fields, disc and track numbers, year, genre,
 * comments and a cover picture. Each edit goes through changeRecord, which changes one part of the
 * record and leaves the rest. loadingSetting fills the fields from the model and keeps that record
 * in m_loaded, against which audioTagInfoChange later compares the model. The fields' signals stay
 * connected during loading, so setting a field also writes to the model. Cover bytes pass through
 * setTagImg whether they are loaded, picked or deleted.
 */
#include "QAudioTagForm.h"

#include "CoverImageFile.h"
#include "DialogStartFolder.h"
#include "QSkinImage.h"
#include "QVEInitCtrlStyle.h"
#include "QYWMessageBox.h"
#include "TagNumberText.h"
#include "ui_QAudioTagForm.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTextEdit>

// The folder of the last picture picked, shared by all instances of the form and empty until the
// first pick.
QString QAudioTagForm::g_path;

namespace {

// A QRect made from two corner points includes both, so this is 125 by 125 pixels, the size
// initControls gives the cover button.
const QRect kCoverRect(QPoint(0, 0), QPoint(124, 124));
// The fields' face, a size below the labels'.
const int kFieldFont = 10;

} // namespace

QAudioTagForm::QAudioTagForm(QWidget* parent)
    : QEditPanelBase(parent)
    , ui(new Ui_QAudioTagForm)
{
    ui->setupUi(this);
    initControls();
}

QAudioTagForm::~QAudioTagForm()
{
    delete ui;
}

void QAudioTagForm::initControls()
{
    const QString field = QSkinImage::resource(QStringLiteral("/VEditSource/edit_background.png"));
    // This list drives both the styling and the connection to onTextChanged. A new field needs an
    // entry here and a branch in onTextChanged, or its text never reaches the record.
    const QList<QYWLineEdit*> edits { ui->m_editTitle, ui->m_editAlbum, ui->m_editArtist, ui->m_editComposer,
        ui->m_editGrouping, ui->m_editCopyright, ui->m_editDisc1, ui->m_editDisc2, ui->m_editTrack1,
        ui->m_editTrack2, ui->m_editYear };
    for (QYWLineEdit* edit : edits) {
        edit->setBackgroundImage(field);
        QVEInitCtrlStyle::SetFontFamily(edit, QStringLiteral("Tahoma"), kFieldFont);
        QVEInitCtrlStyle::SetPalette(edit, QPalette::Text, QColor(251, 251, 251));
    }
    // The numbers stand in the middle of their small fields, as the other tabs' number fields do.
    for (QYWLineEdit* number : { ui->m_editDisc1, ui->m_editDisc2, ui->m_editTrack1, ui->m_editTrack2 })
        number->setAlignment(Qt::AlignCenter);
    ui->m_editComments->setBackgroundImage(field);
    ui->m_editGenre->setBackgroundImage(field);
    // The same face as the text fields beside it (list included).
    QFont genreFont = ui->m_editGenre->font();
    genreFont.setFamily(QStringLiteral("Tahoma"));
    genreFont.setPixelSize(kFieldFont);
    ui->m_editGenre->setFont(genreFont);
    ui->m_editGenre->setButtonImage(QSkinImage::resource(QStringLiteral("/VEditSource/cbb_trigonometric.png")), true);
    ui->m_editGenre->setDrawTextMargins(0, 0, 12, 0);
    QVEInitCtrlStyle::placeComboArrow(ui->m_editGenre, 113, 10);
    ui->m_editGenre->setMaxVisibleItems(22);
    ui->m_editGenre->setTextColor(QVEInitCtrlStyle::lightText());
    ui->m_editGenre->setItemBorder(1, QColor(74, 74, 74));
    ui->m_editGenre->setItemBgColor(QColor(51, 51, 51));
    ui->m_editGenre->setItemSelectedColor(QColor(74, 74, 74));
    ui->m_editGenre->setItemTextColor(QVEInitCtrlStyle::lightText());

    // The image well drawn at the cover's size: stretched, its card and plus would blur.
    ui->m_btnTagImg->setButtonImage(QSkinImage::resource(QStringLiteral("/VEditSource/add_cover_image.png")), true);
    ui->m_btnTagImg->setToolTip(tr("Add Image"));
    ui->m_btnTagImg->resize(125, 125);
    ui->m_btnTagImg->setBackgroundColor(QColor(51, 51, 51));
    ui->m_btnDelete->setButtonImage(QSkinImage::resource(QStringLiteral("/VEditSource/delete_watermark_image.png")), true);
    ui->m_btnDelete->setToolTip(tr("Delete"));
    // Hidden until setTagImg has a picture on show.
    ui->m_btnDelete->hide();

    for (QYWLineEdit* number : { ui->m_editYear, ui->m_editDisc1, ui->m_editDisc2, ui->m_editTrack1, ui->m_editTrack2 })
        number->onlyInputNumber();
    for (QYWLineEdit* edit : edits)
        connect(edit, &QLineEdit::textChanged, this, &QAudioTagForm::onTextChanged);
    // The comments box wraps a QTextEdit, whose textChanged carries no text, so it needs a slot of
    // its own.
    connect(ui->m_editComments->textEdit(), &QTextEdit::textChanged, this, &QAudioTagForm::onCommentsTextChanged);
    connect(ui->m_btnTagImg, &QAbstractButton::clicked, this, &QAudioTagForm::setTagImage);
    connect(ui->m_btnDelete, &QAbstractButton::clicked, this, &QAudioTagForm::onDeleteImage);

    // Taken as they stand, "Altemative" included.
    ui->m_editGenre->addItems({ QStringLiteral("Altemative"), QStringLiteral("Blues"), QStringLiteral("Books&Spoken"),
        QStringLiteral("Children's Music"), QStringLiteral("Classical"), QStringLiteral("Comedy"),
        QStringLiteral("Dance"), QStringLiteral("Electronic"), QStringLiteral("Folk"), QStringLiteral("Hip Hop/Rap"),
        QStringLiteral("Holiday"), QStringLiteral("House"), QStringLiteral("Industrial"), QStringLiteral("Jazz"),
        QStringLiteral("Metal"), QStringLiteral("Pop"), QStringLiteral("Podcast"), QStringLiteral("R&B"),
        QStringLiteral("Religious"), QStringLiteral("Rock"), QStringLiteral("Trance") });
    // The line edit exists only once the combo is editable, so this has to come before lineEdit()
    // is used.
    ui->m_editGenre->setEditable(true);
    // The edit's own style sheet keeps it from taking the combo's font: it is given the fields' face.
    ui->m_editGenre->lineEdit()->setFont(ui->m_editGenre->font());
    // Connected after the genres are added: the first item put into an empty QComboBox becomes
    // current, and its text would otherwise be written to the record as the genre.
    connect(ui->m_editGenre, &QComboBox::editTextChanged, this, &QAudioTagForm::genreTextChanged);

    const QList<QPair<QLabel*, QString>> labels { { ui->m_labTitle, tr("Title:") }, { ui->m_labAlbum, tr("Album:") },
        { ui->m_labArtist, tr("Artist:") }, { ui->m_labComposer, tr("Composer:") },
        { ui->m_labGrouping, tr("Grouping:") }, { ui->m_labCopyright, tr("Copyright:") },
        { ui->m_labComments, tr("Comments:") }, { ui->m_labDisc, tr("Disc Num:") }, { ui->m_labDiscOf, tr("of") },
        { ui->m_labTrack, tr("Track:") }, { ui->m_labTrackOf, tr("of") }, { ui->m_labYear, tr("Year:") },
        { ui->m_labGenre, tr("Genre:") }, { ui->m_labCover, tr("Cover:") } };
    for (const auto& l : labels) {
        QVEInitCtrlStyle::SetLabel2(l.first, l.second, 12);
        QVEInitCtrlStyle::SetPalette(l.first, QPalette::WindowText, QVEInitCtrlStyle::lightText());
    }
    QTextEdit* comments = ui->m_editComments->textEdit();
    // The record keeps comments as plain text, so formatting in pasted text is not taken over.
    comments->setAcceptRichText(false);
    QVEInitCtrlStyle::SetFontFamily(comments, QStringLiteral("Tahoma"), kFieldFont);
    QVEInitCtrlStyle::SetPalette(comments, QPalette::Text, QColor(251, 251, 251));
    comments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->m_editComments->setEditMargins(2, 2, 2, 2);
}

// Passes the record's getter and setter to changeSection, so a caller states only what changes.
// The change gets the record by reference; it may return a bool, as in onTextChanged, or nothing.
template <class Change>
void QAudioTagForm::changeRecord(Change&& change)
{
    changeSection(&QVideoEditingSettings::getAudioTagInfo, &QVideoEditingSettings::setAudioTagInfo,
        std::forward<Change>(change));
}

void QAudioTagForm::loadingSetting()
{
    QVideoEditingSettings* model = editSettings();
    if (!model)
        return;
    // A local copy is needed: setting a field below calls onTextChanged, which writes to the
    // model's record, while the later lines must still read the values as they were loaded.
    VEAudioTagInfo record;
    model->getAudioTagInfo(record);
    ui->m_editTitle->setText(QString::fromStdString(record.title));
    ui->m_editAlbum->setText(QString::fromStdString(record.album));
    ui->m_editArtist->setText(QString::fromStdString(record.artist));
    ui->m_editGrouping->setText(QString::fromStdString(record.grouping));
    ui->m_editComposer->setText(QString::fromStdString(record.composer));
    ui->m_editCopyright->setText(QString::fromStdString(record.copyright));
    ui->m_editComments->textEdit()->setPlainText(QString::fromStdString(record.comment));
    QString number = QStringLiteral("0");
    QString count = QStringLiteral("0");
    // The record holds number and count in one string. Setting the two fields writes twice: with 1
    // and 2 on show and 3 and 10 loaded, the model first gets 3 joined with 2, then 3 joined with
    // 10, so the last write is the right one.
    TagNumberText::split(QString::fromStdString(record.disc), number, count);
    ui->m_editDisc1->setText(number);
    ui->m_editDisc2->setText(count);
    // Both are put back to 0 so that the disc's numbers cannot carry over into the track fields.
    number = count = QStringLiteral("0");
    TagNumberText::split(QString::fromStdString(record.track), number, count);
    ui->m_editTrack1->setText(number);
    ui->m_editTrack2->setText(count);
    const QString year = QString::fromStdString(record.year);
    // Without a year the first four characters of the date are shown: 2019-05-01 gives 2019.
    ui->m_editYear->setText(year.isEmpty() ? QString::fromStdString(record.date).left(4) : year);
    // Drops the list selection first, since the loaded genre may be a text that is not in the
    // list. The texts in between can reach genreTextChanged, and the last call leaves the loaded
    // genre in place.
    ui->m_editGenre->setCurrentIndex(-1);
    ui->m_editGenre->setEditText(QString());
    ui->m_editGenre->setEditText(QString::fromStdString(record.genre));
    setTagImg(record.cover, record.coverSize);
    // The baseline for audioTagInfoChange is the copy read at the start, not the model's record
    // after the fields have written to it.
    m_loaded = record;
}

// One slot serves all single-line fields and finds the target by the sender, so it only works when
// called through a signal. The sender is taken before the change runs.
void QAudioTagForm::onTextChanged(const QString& text)
{
    const QObject* from = sender();
    const std::string value = text.toStdString();
    changeRecord([&](VEAudioTagInfo& r) {
        // Disc and track each join two fields, so a change in either one rebuilds the whole string
        // from both. An unknown sender returns false and leaves the record as it is.
        if (from == ui->m_editTitle)
            r.title = value;
        else if (from == ui->m_editAlbum)
            r.album = value;
        else if (from == ui->m_editArtist)
            r.artist = value;
        else if (from == ui->m_editComposer)
            r.composer = value;
        else if (from == ui->m_editGrouping)
            r.grouping = value;
        else if (from == ui->m_editCopyright)
            r.copyright = value;
        else if (from == ui->m_editYear)
            r.year = value;
        else if (from == ui->m_editDisc1 || from == ui->m_editDisc2)
            r.disc = TagNumberText::join(ui->m_editDisc1->text(), ui->m_editDisc2->text()).toStdString();
        else if (from == ui->m_editTrack1 || from == ui->m_editTrack2)
            r.track = TagNumberText::join(ui->m_editTrack1->text(), ui->m_editTrack2->text()).toStdString();
        else
            return false;
        return true;
    });
}

// Genres picked from the list and genres typed by hand both arrive here, because either one
// changes the combo's edit text.
void QAudioTagForm::genreTextChanged(const QString& text)
{
    changeRecord([&](VEAudioTagInfo& r) { r.genre = text.toStdString(); });
}

void QAudioTagForm::onCommentsTextChanged()
{
    const std::string text = ui->m_editComments->textEdit()->toPlainText().toStdString();
    changeRecord([&](VEAudioTagInfo& r) { r.comment = text; });
}

// Shows the bytes on the button and stores them with their count. The result tells whether a
// picture is on show, and the delete button follows it. Empty bytes clear the button with a null
// image.
bool QAudioTagForm::setTagImg(const std::string& bytes, int count)
{
    const bool shown = !bytes.empty() && ui->m_btnTagImg->setTagImg(kCoverRect, bytes);
    if (bytes.empty())
        ui->m_btnTagImg->setTagImg(kCoverRect, QImage());
    ui->m_btnDelete->setVisible(shown);
    // The record is written whether or not the button could show the bytes, so a loaded cover that
    // cannot be drawn still stays in it.
    changeRecord([&](VEAudioTagInfo& r) {
        r.cover = bytes;
        r.coverSize = count;
    });
    return shown;
}

// Lets the user pick a cover, starting in the last folder used or, before the first pick, in the
// pictures folder. A cancelled dialog changes nothing.
void QAudioTagForm::setTagImage()
{
    const QString start = DialogStartFolder::existing(
        g_path.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) : g_path);
    const QString path = QFileDialog::getOpenFileName(
        this, QString(), start, tr("Images (*.png *.xpm *.jpg *.jpeg *.PNG *.XPM *.JPG *.JPEG)"));
    if (path.isEmpty())
        return;
    // Remembered before the picture is checked, so even a refused file moves the next dialog to
    // its folder.
    g_path = QFileInfo(path).absolutePath();
    // Only a picture read whole becomes the cover; the one shown stays otherwise.
    const CoverImageFile cover(path);
    // A picture over the size limit gets its own message; other refusals share the second one.
    // Returning here leaves the record and the button untouched.
    if (!cover.isAccepted()) {
        const QString name = QDir::toNativeSeparators(path);
        QYWMessageBox::ShowMessage(this,
            cover.result() == CoverImageFile::TooLarge
                ? tr("The picture \"%1\" is larger than 8 MB and cannot be used as a cover.").arg(name)
                : tr("The picture \"%1\" cannot be opened. Choose another file.").arg(name),
            tr("Cover"), QYWMessageBox::IconWarning, QYWMessageBox::ButtonsOk);
        return;
    }
    // The path is kept only when the button shows the picture, so m_coverPath does not name a file
    // that failed to display.
    if (setTagImg(cover.bytes(), int(cover.bytes().size())))
        m_coverPath = path;
}

// Empty bytes make setTagImg clear the button, hide the delete button and store an empty cover of
// size 0.
void QAudioTagForm::onDeleteImage()
{
    setTagImg(std::string(), 0);
    m_coverPath.clear();
}

// Compares the model's record with the one loadingSetting kept. The album artist and the date are
// compared as well, although they have no field here, and the cover is compared byte by byte.
// Without a model nothing counts as changed. A field added to the record needs a term here too.
bool QAudioTagForm::audioTagInfoChange() const
{
    QVideoEditingSettings* model = editSettings();
    if (!model)
        return false;
    VEAudioTagInfo now;
    model->getAudioTagInfo(now);
    const VEAudioTagInfo& was = m_loaded;
    return now.title != was.title || now.artist != was.artist || now.albumArtist != was.albumArtist
        || now.composer != was.composer || now.album != was.album || now.genre != was.genre
        || now.track != was.track || now.year != was.year || now.date != was.date || now.grouping != was.grouping
        || now.comment != was.comment || now.disc != was.disc || now.copyright != was.copyright
        || now.cover != was.cover || now.coverSize != was.coverSize;
}

void QAudioTagForm::resizeEvent(QResizeEvent* event)
{
    QEditPanelBase::resizeEvent(event);
    // The fields form a block 533 pixels wide. At a width of 733, a is 100, left is 90 and right
    // is 622, the last pixel inside the block. Below 533 a turns negative and the block starts
    // outside the left edge.
    const int a = (width() - 533) / 2;
    const int t = (height() - 319) / 2;
    const int left = a - 10;
    const int right = width() - 11 - a;
    // Gives the y of the next row, 20 pixels under the widget's lower edge.
    auto below = [](const QWidget* w) { return w->y() + w->height() + 20; };
    // Puts the widget's last pixel on edge: with edge 622 and a width of 40 it covers 583 to 622.
    auto rightTo = [](QWidget* w, int edge, int y) { w->move(edge - w->width() + 1, y); };

    const QList<QPair<QWidget*, QWidget*>> rows { { ui->m_labTitle, ui->m_editTitle },
        { ui->m_labAlbum, ui->m_editAlbum }, { ui->m_labArtist, ui->m_editArtist },
        { ui->m_labComposer, ui->m_editComposer }, { ui->m_labGrouping, ui->m_editGrouping },
        { ui->m_labCopyright, ui->m_editCopyright }, { ui->m_labComments, ui->m_editComments } };
    // Labels and fields advance by their own heights, so a label stays level with its field only
    // while both are equally high.
    int labelY = t;
    int fieldY = t;
    for (const auto& row : rows) {
        row.first->move(left, labelY);
        row.second->move(row.first->geometry().right() + 9, fieldY);
        labelY = below(row.first);
        fieldY = below(row.second);
    }

    // The right-hand group is built from right to left, each control placed from the x of the one
    // moved before it, so these lines cannot be reordered.
    rightTo(ui->m_editDisc2, right, t);
    rightTo(ui->m_labDiscOf, ui->m_editDisc2->x() - 8, t);
    rightTo(ui->m_editDisc1, ui->m_labDiscOf->x() - 2, t);
    rightTo(ui->m_labDisc, ui->m_editDisc1->x() - 9, t);
    const int trackY = below(ui->m_editDisc2);
    rightTo(ui->m_editTrack2, right, trackY);
    rightTo(ui->m_labTrackOf, ui->m_editTrack2->x() - 8, trackY);
    rightTo(ui->m_editTrack1, ui->m_labTrackOf->x() - 2, trackY);
    // Uses the disc label's width instead of its own, so both labels start at nearly the same x
    // however long their texts are. With both number fields at 500 and a disc label 60 wide, they
    // start at 432 and 433.
    ui->m_labTrack->move(ui->m_editTrack1->x() - ui->m_labDisc->width() - 7, trackY);
    // Measured from the album label in the left column, which puts the year level with the artist
    // label.
    const int yearY = below(ui->m_labAlbum);
    rightTo(ui->m_editYear, right, yearY);
    rightTo(ui->m_labYear, ui->m_editYear->x() - 10, yearY);
    const int genreY = below(ui->m_labYear);
    // Lines the genre combo up with the left edge of the year field, so the year has to be placed
    // first.
    ui->m_editGenre->move(ui->m_editYear->x(), genreY);
    rightTo(ui->m_labGenre, ui->m_editYear->x() - 10, genreY);
    const int coverY = below(ui->m_labGenre);
    rightTo(ui->m_btnTagImg, right, coverY);
    // Uses the genre label's width, so the cover label's start does not depend on its own text.
    ui->m_labCover->move(ui->m_btnTagImg->x() - ui->m_labGenre->width() - 8, coverY);
    // Sits in the upper right corner of the cover button, whose final position it needs.
    rightTo(ui->m_btnDelete, ui->m_btnTagImg->geometry().right(), coverY);
}
