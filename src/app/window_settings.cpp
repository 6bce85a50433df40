#include "app/window_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace velx {

QString programIniPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("velx.ini"));
}

int readLanguageSetting(const QString& iniPath)
{
    const QSettings ini(iniPath, QSettings::IniFormat);
    bool ok = false;
    const int language = ini.value(QStringLiteral("VELX/Jezyk")).toString().trimmed().toInt(&ok);
    return ok && language >= 0 && language <= 5 ? language : 0;
}

void writeLanguageSetting(const QString& iniPath, int language)
{
    QSettings ini(iniPath, QSettings::IniFormat);
    ini.setValue(QStringLiteral("VELX/Jezyk"), language);
    ini.sync();
}

QString readInstallerFieldSetting(const QString& iniPath)
{
    const QSettings ini(iniPath, QSettings::IniFormat);
    return ini.value(QStringLiteral("VELX/InstallerField"), QString::fromLatin1(kDefaultInstallerField)).toString();
}

QString readDriverSetting(const QString& iniPath)
{
    const QSettings ini(iniPath, QSettings::IniFormat);
    return ini.value(QStringLiteral("USB/Driver")).toString().trimmed();
}

} // namespace velx
