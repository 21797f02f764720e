#include "MainWindowTestSupport.h"

#include "QVideoSettingXml.h"
#include "QYWMessageBox.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace MainWindowTestSupport {

namespace {

std::unique_ptr<QTemporaryDir> s_home;
QStringList s_warnings;
QtMessageHandler s_previous = nullptr;

void collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg
        && (message.contains(QLatin1String("QObject::connect"))
            || message.contains(QLatin1String("No such signal"))
            || message.contains(QLatin1String("No such slot"))))
        s_warnings << message;
    if (s_previous)
        s_previous(type, context, message);
}

} // namespace

QString freshHome()
{
    s_home = std::make_unique<QTemporaryDir>();
    qputenv("HOME", s_home->path().toUtf8());
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DOCUMENTS_DIR");
    return s_home->path();
}

void seed(const QString& section, const QString& key, const QString& value)
{
    QVideoSettingXml::GetItemValue(section, key, value);
    QVideoSettingXml::SetItemValue(section, key, value);
}

QString stored(const QString& section, const QString& key)
{
    return QVideoSettingXml::GetItemValue(section, key, QStringLiteral("<missing>"));
}

ModalDriver::ModalDriver(std::function<void(QWidget* modal)> action)
    : m_timer(std::make_unique<QTimer>())
{
    m_timer->setInterval(5);
    QObject::connect(m_timer.get(), &QTimer::timeout, [this, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        m_timer->stop();
        m_ran = true;
        action(modal);
    });
    m_timer->start();
}

ModalDriver::~ModalDriver() = default;

MessageBoxAnswerer::MessageBoxAnswerer(int answer)
    : m_timer(std::make_unique<QTimer>())
{
    m_timer->setInterval(5);
    QObject::connect(m_timer.get(), &QTimer::timeout, [this, answer] {
        auto* box = qobject_cast<QYWMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        m_texts << box->getMessage();
        box->done(answer);
    });
    m_timer->start();
}

MessageBoxAnswerer::~MessageBoxAnswerer() = default;

ConnectWarnings::ConnectWarnings()
{
    s_warnings.clear();
    s_previous = qInstallMessageHandler(collect);
}

ConnectWarnings::~ConnectWarnings()
{
    qInstallMessageHandler(s_previous);
}

QStringList ConnectWarnings::messages() const
{
    return s_warnings;
}

} // namespace MainWindowTestSupport
