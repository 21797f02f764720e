#include "AllocatorPolicy.h"
#include "FormatWidget.h"
#include "MainWindow.h"
#include "QUiAnyUtiliy.h"

#include <QApplication>

int main(int argc, char** argv)
{
    AllocatorPolicy::apply();
    QUiAnyUtiliy::QDpiScaleInit();
    QApplication application(argc, argv);
    // The format chooser that the window builds reads two profile lists; they load meanwhile.
    FormatWidget::readProfilesAhead();
    int result = 0;
    {
        MainWindow window;
        window.show();
        result = application.exec();
    }
    return result;
}
