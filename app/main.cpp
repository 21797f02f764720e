#include "AllocatorPolicy.h"
#include "FormatWidget.h"
#include "MainWindow.h"
#include "QSkinImage.h"
#include "QUiAnyUtiliy.h"
#include "QuitSignals.h"
#include "SkinWarmUp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    AllocatorPolicy::apply();
    QUiAnyUtiliy::QDpiScaleInit();
    QApplication application(argc, argv);
    // Caught from here on; one that comes while the window is built is handled once the loop runs.
    QuitSignals quitSignals;
    // The window's skin images decode while it is built; what it did not take is let go once it is.
    SkinWarmUp skins(SkinWarmUp::mainWindowImages(QSkinImage::resource(QString())));
    int result = 0;
    {
        MainWindow window;
        QObject::connect(&quitSignals, &QuitSignals::received, &window, &MainWindow::quitForSignal);
        skins.release();
        // The format chooser, built once the window has painted, reads two profile lists: they load
        // while the window is shown, without competing with its construction.
        FormatWidget::readProfilesAhead();
        window.show();
        result = application.exec();
    }
    return result;
}
