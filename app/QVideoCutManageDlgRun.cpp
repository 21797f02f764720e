// QVideoCutManageDlg: the conversion run and its output folder.

#include "QVideoCutManageDlg.h"

#include "DesktopOpener.h"
#include "ProductInfo.h"
#include "QCheckButton.h"
#include "QConverterObject.h"
#include "QConverterOperate.h"
#include "QImageButtonEx.h"
#include "QYWMessageBox.h"
#include "ShowMessage.h"
#include "qSliderCtrl.h"
#include "ui_QVideoCutManageDlg.h"

#include <QDebug>
#include <QDir>
#include <QUrl>

// Starts a run with a fresh QConverterObject. If the output folder cannot be created, it returns
// before touching the previous object or the panel's state.
void QVideoCutManageDlg::OnConvert()
{
    const QString root = QConverterOperate::getConverterPath();
    qDebug() << "output root" << root;
    if (!QDir().mkpath(root)) {
        QYWMessageBox::ShowMessage(parentWidget(), tr("The output path is invalid!"), QString(),
            QYWMessageBox::IconError, QYWMessageBox::ButtonsOk);
        return;
    }
    // Deleting the previous object also cuts its signal connections, so the connects below cannot
    // add up from run to run. On the first run a null pointer is harmless here.
    delete m_converterObject;
    m_converterObject = new QConverterObject(nullptr);
    connect(m_converterObject, SIGNAL(emitIsStartConverter(bool)), this, SLOT(setConvertState(bool)));
    // The same signal is passed on to the panel's own listeners. Qt calls receivers in connection
    // order, so with direct delivery setConvertState has already updated the panel when they hear
    // of it.
    connect(m_converterObject, SIGNAL(emitIsStartConverter(bool)), this, SIGNAL(emitIsStartConverter(bool)));
    connect(m_converterObject, SIGNAL(emitConvertProToCtrl(int)), this, SLOT(ConverterPro(int)));
    connect(m_converterObject, SIGNAL(emitConvertedFinish(bool)), this, SLOT(convertedFinish(bool)));
    connect(m_converterObject, SIGNAL(emitConvertedFinishCount()), ui->m_btnOpen, SLOT(addItemCount()));
    // Called last, so that signals sent while the run is starting already find their receivers.
    m_converterObject->OnStartToCoverter(ui->m_chkMerger->isChecked());
}

void QVideoCutManageDlg::OnStopConvert()
{
    if (m_converterObject)
        m_converterObject->StopConvert();
}

void QVideoCutManageDlg::ConverterPro(int percent)
{
    // A report already queued when the run stopped must not show at the start of the next run.
    if (m_bConverting)
        ui->m_progressBar->setValue(percent);
}

void QVideoCutManageDlg::setConvertState(bool converting)
{
    // Set before the widgets change, because ConverterPro checks it: once it is false, a late
    // report cannot undo the reset to 0 below.
    m_bConverting = converting;
    if (m_bShowItem)
        OnBtnHideList();
    else
        updateStripVisibility();
    ui->m_btnAddItem->setEnabled(!converting);
    ui->m_btnShowList->setEnabled(!converting);
    ui->m_chkMerger->setVisible(!converting);
    ui->m_progressBar->setVisible(converting);
    if (!converting)
        ui->m_progressBar->setValue(0);
    update();
}

void QVideoCutManageDlg::convertedFinish(bool ok)
{
    // A run that the user stopped also arrives here with ok false, but it is not reported as a
    // failure.
    if (ok || (m_converterObject && m_converterObject->isStopConvert()))
        return;
    const QString text
        = runFailureText(m_converterObject ? m_converterObject->unreadableSource() : QString());
    QYWMessageBox::ShowMessage(parentWidget(), text, QLatin1String(ProductInfo::kProductTitle),
        QYWMessageBox::IconError, QYWMessageBox::ButtonsOk);
}

QString QVideoCutManageDlg::runFailureText(const QString& unreadableSource)
{
    // A source that went away or went bad after import is named; the settings text is for the output.
    if (!unreadableSource.isEmpty()) {
        return tr("File conversion failed: the source file could not be read.\n%1\nIt may have been moved, "
                  "deleted or damaged since it was added.")
            .arg(QDir::toNativeSeparators(unreadableSource));
    }
    return tr("File conversion failed, please check whether the output format parameters \nand output file "
              "directory are set correctly.");
}

void QVideoCutManageDlg::OnBtnOpen()
{
    // The count is cleared before the folder check, so it goes back even when the folder no longer
    // exists.
    ui->m_btnOpen->resetCount();
    const QString root = QConverterOperate::getConverterPath();
    qDebug() << "open output root" << root;
    if (QDir(root).exists())
        DesktopOpener::open(parentWidget(), QUrl::fromLocalFile(root));
    else
        ShowMessage(tr("Invalid path"), QString(), 1);
}
