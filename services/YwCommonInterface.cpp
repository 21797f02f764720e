/*
 * Wraps desktop and system services: power actions and file display over D-Bus with a command-line
 * fallback, plus version, time, path and text helpers. The application's property list is the
 * state shared with the rest of the program: InitInfoToFile fills it, getAppVersion reads the
 * version back, and the updater takes its feed address from it. The power calls go through two
 * replaceable static actions and use the system defaults while these are empty.
 */
#include "YwCommonInterface.h"

#include "ProductInfo.h"
#include "QIAnyUtil.h"
#include "QPropertyList.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTextCodec>
#include <QUrl>
#include <QVariantMap>

#include <chrono>
#include <thread>

static_assert(sizeof(wchar_t) == 4, "the tag library takes UTF-32 paths and texts as wchar_t");

// Empty until set; an empty action means the default one runs.
YwCommonInterface::PowerAction YwCommonInterface::s_shutdownAction;
YwCommonInterface::PowerAction YwCommonInterface::s_sleepAction;

namespace {

const char* kShortVersionKey = "CFBundleShortVersionString";

// Blocks the caller for up to five seconds. True only for a proper reply; an error, a missing
// service or a timeout gives false, and the callers then try systemctl.
bool callLogind(const QString& method)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.login1"),
        QStringLiteral("/org/freedesktop/login1"), QStringLiteral("org.freedesktop.login1.Manager"), method);
    call << false; // not interactive: never wait for a password prompt
    const QDBusMessage reply = QDBusConnection::systemBus().call(call, QDBus::Block, 5000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace

QString YwCommonInterface::getAppInfoFile()
{
    // No bundle here: the keys live in the application-data folder, which is writable.
    return QIAnyUtil::getAppDataPath() + QStringLiteral("/Info.plist");
}

bool YwCommonInterface::isNeedInitInfoFile()
{
    return isNeedInitInfoFile(getAppInfoFile());
}

// True also when the list cannot be loaded, so a missing file and an unreadable one look the same
// here. InitInfoToFile tells them apart before it writes.
bool YwCommonInterface::isNeedInitInfoFile(const QString& path)
{
    QVariant value;
    if (!QPropertyList::load(path, value))
        return true;
    return !value.toMap().contains(QLatin1String(kShortVersionKey));
}

void YwCommonInterface::InitInfoToFile(const char* path)
{
    if (!path)
        return;
    const QString file = QString::fromUtf8(path);
    if (!isNeedInitInfoFile(file))
        return;

    // Starts from the keys already in the file, so that others stored there, such as the updater's
    // automatic-check switch, survive the rewrite. Keys of the same name as those below are
    // replaced.
    QVariantMap dict;
    if (QFileInfo::exists(file)) {
        QVariant value;
        // Never overwrite a list we cannot read: it may hold what someone wrote by hand.
        if (!QPropertyList::load(file, value) || value.userType() != QMetaType::QVariantMap)
            return;
        dict = value.toMap();
    }

    const QString fullVersion = QLatin1String(ProductInfo::kFullVersion);
    dict.insert(QStringLiteral("CFBundleVersion"), fullVersion);
    dict.insert(QLatin1String(kShortVersionKey), QLatin1String(ProductInfo::kVersion));
    dict.insert(QStringLiteral("SUFeedURL"),
        QLatin1String(ProductInfo::kWebHost)
            + QStringLiteral("/api/product/version?pid=%1&ver=%2").arg(QLatin1String(ProductInfo::kProductId), fullVersion));
    dict.insert(QStringLiteral("CFBundleDisplayName"), QLatin1String(ProductInfo::kProductTitle));
    // The third argument is empty and leaves a trailing space; removing all spaces drops it along
    // with those inside the names, so a title "My App" ends up as "MyApp".
    QString identifier = QStringLiteral("com.%1.%2 %3")
                             .arg(QLatin1String(ProductInfo::kCompanyName), QLatin1String(ProductInfo::kProductTitle), QString());
    identifier.remove(QLatin1Char(' '));
    dict.insert(QStringLiteral("CFBundleIdentifier"), identifier);
    dict.insert(QStringLiteral("SUPublicDSAKeyFile"), QStringLiteral("DSAKeyFile.pem"));
    dict.insert(QStringLiteral("SUEnableSystemProfiling"), true);
    QVariantMap transport;
    transport.insert(QStringLiteral("NSAllowsArbitraryLoads"), true);
    dict.insert(QStringLiteral("NSAppTransportSecurity"), transport);

    QPropertyList::save(file, dict);
}

// Passing an empty function brings the default action back.
void YwCommonInterface::setShutdownAction(PowerAction action)
{
    s_shutdownAction = std::move(action);
}

void YwCommonInterface::setSleepAction(PowerAction action)
{
    s_sleepAction = std::move(action);
}

void YwCommonInterface::shutdownComputer()
{
    if (s_shutdownAction)
        s_shutdownAction();
    else
        defaultShutdown();
}

void YwCommonInterface::sleepComputer()
{
    if (s_sleepAction)
        s_sleepAction();
    else
        defaultSleep();
}

void YwCommonInterface::defaultShutdown()
{
    if (callLogind(QStringLiteral("PowerOff")))
        return;
    // Started detached: the call returns at once, and the command does not depend on this process
    // staying alive.
    QProcess::startDetached(QStringLiteral("systemctl"), {QStringLiteral("poweroff")});
}

void YwCommonInterface::defaultSleep()
{
    if (callLogind(QStringLiteral("Suspend")))
        return;
    QProcess::startDetached(QStringLiteral("systemctl"), {QStringLiteral("suspend")});
}

// The converter state counts bad bytes and a sequence cut off at the end. Either one rejects the
// whole text, where a plain fromUtf8 would put in replacement characters.
std::unique_ptr<wchar_t[]> YwCommonInterface::ConvertCharToUtft32(const char* text)
{
    if (!text)
        return nullptr;
    QTextCodec* codec = QTextCodec::codecForName("UTF-8");
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QString decoded = codec->toUnicode(text, int(qstrlen(text)), &state);
    if (state.invalidChars > 0 || state.remainingChars > 0)
        return nullptr;
    // toUcs4 joins surrogate pairs, so a character such as U+1F600 takes two units in the QString
    // but one element here. The array is sized from this count, plus one for the terminator.
    const QVector<uint> units = decoded.toUcs4();
    std::unique_ptr<wchar_t[]> out(new wchar_t[size_t(units.size()) + 1]);
    for (int i = 0; i < units.size(); ++i)
        out[size_t(i)] = wchar_t(units[i]);
    out[size_t(units.size())] = 0;
    return out;
}

void YwCommonInterface::Sleep(qint64 usecs)
{
    // Zero and negative durations return at once.
    if (usecs > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(usecs));
}

QString YwCommonInterface::normalizeSeparators(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // One pass only halves a run of slashes: "a////b" becomes "a//b", then "a/b". Hence the loop.
    while (path.contains(QLatin1String("//")))
        path.replace(QLatin1String("//"), QLatin1String("/"));
    return path;
}

void YwCommonInterface::showFileInFolder(const QString& path)
{
    const QString file = normalizeSeparators(path);
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"), QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("ShowItems"));
    // File managers parse what they get as a URI: spaces and non-ASCII go percent-encoded.
    call << QStringList{QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded)} << QString();
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return;
    // Without a file manager on the bus the folder is opened with nothing selected: the path
    // itself if it is a directory, else its parent.
    const QFileInfo info(file);
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    QProcess::startDetached(QStringLiteral("xdg-open"), {folder});
}

QString YwCommonInterface::SystemVersionInfo()
{
    int major = 0, minor = 0, patch = 0;
    if (!SystemVersionInfoValue(major, minor, patch))
        return QStringLiteral("Unkown");
    return QStringLiteral("%1 %2.%3.%4").arg(QSysInfo::kernelType()).arg(major).arg(minor).arg(patch);
}

// Splits at dots and dashes: "5.15.0-91-generic" gives 5, 15 and 0. Major and minor must be
// numbers; a missing or non-numeric patch counts as 0, so "6.1-rc3" gives 6.1.0. The outputs may
// have been written even when the result is false.
bool YwCommonInterface::SystemVersionInfoValue(int& major, int& minor, int& patch)
{
    const QStringList parts = QSysInfo::kernelVersion().split(QRegExp(QStringLiteral("[.-]")));
    if (parts.size() < 2)
        return false;
    bool ok1 = false, ok2 = false;
    major = parts.value(0).toInt(&ok1);
    minor = parts.value(1).toInt(&ok2);
    patch = parts.value(2).toInt();
    return ok1 && ok2;
}

// Falls back to the built-in version when the list cannot be loaded or has no short version.
QString YwCommonInterface::getAppVersion()
{
    QVariant value;
    if (QPropertyList::load(getAppInfoFile(), value)) {
        const QString version = value.toMap().value(QLatin1String(kShortVersionKey)).toString();
        if (!version.isEmpty())
            return version;
    }
    return QLatin1String(ProductInfo::kVersion);
}

// Tries the directory by creating and removing a real file, which also notices what permission
// bits do not show, such as a read-only mount. A probe that cannot be removed again counts as
// failure.
bool YwCommonInterface::isWritableDir(const QString& dir)
{
    const QString probe = QDir(dir).filePath(QLatin1String(ProductInfo::kProductTitle));
    if (QFileInfo::exists(probe))
        return QFileInfo(dir).isWritable(); // never delete a file of the user's
    QFile file(probe);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.close();
    return file.remove();
}

// Microseconds since the epoch, but with millisecond resolution: the last three digits are always
// 0.
qint64 YwCommonInterface::getSystemTime()
{
    return QDateTime::currentMSecsSinceEpoch() * 1000;
}

qint64 YwCommonInterface::getDateTime()
{
    return QDateTime::currentMSecsSinceEpoch() * 1000;
}

QString YwCommonInterface::charToQString(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}
