#pragma once

#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <memory>
#include <optional>

class QSettings;

namespace kestrum::core {

// The synchronous key-value preference store. Values keep their kind (text, flag, integer,
// real, text list); a getter of another kind returns nothing. Writes go to the INI file at
// once; a setter returns false when the file could not be written.
class PreferencesStore
{
public:
    // The file under the app's configuration folder.
    [[nodiscard]] static QString defaultFilePath();

    explicit PreferencesStore(const QString &filePath = defaultFilePath());
    ~PreferencesStore();

    [[nodiscard]] std::optional<QString> getString(const QString &key) const;
    [[nodiscard]] std::optional<bool> getBool(const QString &key) const;
    [[nodiscard]] std::optional<qint64> getInt(const QString &key) const;
    [[nodiscard]] std::optional<double> getDouble(const QString &key) const;
    [[nodiscard]] std::optional<QStringList> getStringList(const QString &key) const;
    [[nodiscard]] bool containsKey(const QString &key) const;
    [[nodiscard]] QStringList keys() const;

    bool setString(const QString &key, const QString &value);
    bool setBool(const QString &key, bool value);
    bool setInt(const QString &key, qint64 value);
    bool setDouble(const QString &key, double value);
    bool setStringList(const QString &key, const QStringList &value);
    bool remove(const QString &key);
    bool clear();

    [[nodiscard]] QString filePath() const;

private:
    [[nodiscard]] std::optional<QString> raw(const QString &key, QChar kind) const;
    bool write(const QString &key, const QString &encoded);

    std::unique_ptr<QSettings> m_settings;
};

// The asynchronous store: the same file and encoding, every call a task. Reads go to the
// file each time (no cache), so values written by another store instance are seen.
class PreferencesStoreAsync
{
public:
    explicit PreferencesStoreAsync(const QString &filePath = PreferencesStore::defaultFilePath());
    ~PreferencesStoreAsync();

    QCoro::Task<std::optional<QString>> getString(QString key);
    QCoro::Task<std::optional<bool>> getBool(QString key);
    QCoro::Task<std::optional<qint64>> getInt(QString key);
    QCoro::Task<std::optional<double>> getDouble(QString key);
    QCoro::Task<std::optional<QStringList>> getStringList(QString key);
    QCoro::Task<bool> containsKey(QString key);
    QCoro::Task<QStringList> getKeys();

    QCoro::Task<bool> setString(QString key, QString value);
    QCoro::Task<bool> setBool(QString key, bool value);
    QCoro::Task<bool> setInt(QString key, qint64 value);
    QCoro::Task<bool> setDouble(QString key, double value);
    QCoro::Task<bool> setStringList(QString key, QStringList value);
    QCoro::Task<bool> remove(QString key);
    // Removes every key, or only those in allowList when given.
    QCoro::Task<bool> clear(std::optional<QStringList> allowList = std::nullopt);

private:
    std::unique_ptr<PreferencesStore> store() const;
    QString m_filePath;
};

} // namespace kestrum::core
