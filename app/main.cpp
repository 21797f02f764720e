#include "AllocatorPolicy.h"
#include "FormatWidget.h"
#include "MainWindow.h"
#include "QSkinImage.h"
#include "QUiAnyUtiliy.h"
#include "SkinWarmUp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    AllocatorPolicy::apply();
    QUiAnyUtiliy::QDpiScaleInit();
    QApplication application(argc, argv);
    // The format chooser that the window builds reads two profile lists; they load meanwhile.
    FormatWidget::readProfilesAhead();
    // Its skin images decode meanwhile too; what the window did not take is let go once it is built.
    SkinWarmUp skins(SkinWarmUp::mainWindowImages(QSkinImage::resource(QString())));
    int result = 0;
    {
        MainWindow window;
        skins.release();
        window.show();
        result = application.exec();
    }
    return result;
}
