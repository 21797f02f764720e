#pragma once

#include <QFont>
#include <QMargins>
#include <QString>

// The application's identity and basic look as widget kit B sees it; one process-wide instance,
// filled once at start-up.
class QProjectConfig
{
public:
    static QProjectConfig* getProjectConfig();
    // Deletes the instance; the next getProjectConfig builds a fresh one with the defaults.
    static void releaseProjectConfig();

    QString companyName() const;
    void setCompanyName(const QString& name);
    QString projectName() const;
    void setProjectName(const QString& name);
    QString projectShortName() const;
    void setProjectShortName(const QString& name);
    QString projectVersionName() const;
    void setProjectVersionName(const QString& name);

    void setDlgTopAndBottom(int top, int bottom);
    int dlgTop() const;
    int dlgBottom() const;

    void setTransparentMargins(int margin);
    void setTransparentMargins(int left, int top, int right, int bottom);
    void setTransparentMargins(const QMargins& margins);
    QMargins getTransparentMargins() const;

    void setFont(const QFont& font);
    QFont font() const;

private:
    QProjectConfig();
    ~QProjectConfig();
    QProjectConfig(const QProjectConfig&) = delete;
    QProjectConfig& operator=(const QProjectConfig&) = delete;

    struct Private;
    Private* d;
    static QProjectConfig* s_instance;
};
