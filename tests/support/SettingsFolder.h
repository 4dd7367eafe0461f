#pragma once

// A settings folder of its own for each test: XDG_CONFIG_HOME points at a fresh folder and the settings
// store forgets what an earlier test saved, as if the program had just started.

#include "NvTest.h"

#include "Services/Settings/HoroscopeSettingsStore.h"

#include <QDir>
#include <QFile>

namespace nv::test {

class SettingsFolder {
public:
    SettingsFolder()
        : m_saved(qgetenv("XDG_CONFIG_HOME")) {}
    ~SettingsFolder() {
        qputenv("XDG_CONFIG_HOME", m_saved);
        HoroscopeSettingsStore::resetCache();
    }
    SettingsFolder(const SettingsFolder&) = delete;
    SettingsFolder& operator=(const SettingsFolder&) = delete;

    /// Call from init(): a new empty folder and an empty cache.
    void renew() {
        m_config = scratchFolder();
        qputenv("XDG_CONFIG_HOME", m_config.toLocal8Bit());
        HoroscopeSettingsStore::resetCache();
    }
    [[nodiscard]] QString programFolder() const { return m_config + QStringLiteral("/Nerivale"); }
    [[nodiscard]] QString settingsPath() const {
        return programFolder() + QStringLiteral("/horoscope-settings.json");
    }
    [[nodiscard]] QString file(const QString& name) const { return QDir(m_config).filePath(name); }

    [[nodiscard]] static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static bool write(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
    /// Stores `settings` as the program would, in file and cache.
    static void store(const HoroscopeSettings& settings) { (void)HoroscopeSettingsStore().save(settings); }
    /// The settings folder cannot be made: a file stands in its place (which stops root too).
    void blockSettingsFolder() const { write(programFolder(), "not a folder"); }

private:
    QByteArray m_saved;
    QString m_config;
};

} // namespace nv::test
