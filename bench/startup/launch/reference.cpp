// bench_startup_reference
//
// The least a Qt Widgets program does to put a window on screen: one top-level widget of the main
// window's size and title, frameless like it, painted in one colour. The launch bench times it beside
// the application, so the ratio says what our own start-up adds to Qt's.

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class ReferenceWindow : public QWidget {
public:
    ReferenceWindow()
    {
        setWindowTitle(QStringLiteral(BENCH_WINDOW_TITLE));
        setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
        resize(BENCH_WINDOW_WIDTH, BENCH_WINDOW_HEIGHT);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(51, 51, 51));
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    ReferenceWindow window;
    window.show();
    return application.exec();
}
