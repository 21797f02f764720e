#include "AllocatorPolicy.h"
#include "MainWindow.h"
#include "QUiAnyUtiliy.h"

#include <QApplication>

int main(int argc, char** argv)
{
    AllocatorPolicy::apply();
    QUiAnyUtiliy::QDpiScaleInit();
    QApplication application(argc, argv);
    int result = 0;
    {
        MainWindow window;
        window.show();
        result = application.exec();
    }
    return result;
}
