#include "kestrum_core/preferences/preferences_store.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QStandardPaths>

namespace kestrum::core {
namespace {

// Each value is stored as "<kind>:<text>" so that the INI file keeps its kind.
constexpr QChar kString = u's';
constexpr QChar kBool = u'b';
constexpr QChar kInt = u'i';
constexpr QChar kDouble = u'd';
constexpr QChar kList = u'l';

QString encode(QChar kind, const QString &text)
{
    return QString(kind) + QLatin1Char(':') + text;
}

// QSettings treats "/" in keys as groups; keep keys flat and exactly as given.
QString storedKey(const QString &key)
{
    return QString::fromLatin1(key.toUtf8().toPercentEncoding());
}

QString originalKey(const QString &stored)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(stored.toLatin1()));
}

} // namespace

QString PreferencesStore::defaultFilePath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return QDir(folder).filePath(QStringLiteral("preferences.ini"));
}

PreferencesStore::PreferencesStore(const QString &filePath)
    : m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
}

PreferencesStore::~PreferencesStore() = default;

QString PreferencesStore::filePath() const
{
    return m_settings->fileName();
}

std::optional<QString> PreferencesStore::raw(const QString &key, QChar kind) const
{
    const QVariant value = m_settings->value(storedKey(key));
    if (!value.isValid())
        return std::nullopt;
    const QString text = value.toString();
    if (text.size() < 2 || text[0] != kind || text[1] != QLatin1Char(':'))
        return std::nullopt;
    return text.mid(2);
}

std::optional<QString> PreferencesStore::getString(const QString &key) const
{
    return raw(key, kString);
}

std::optional<bool> PreferencesStore::getBool(const QString &key) const
{
    const auto text = raw(key, kBool);
    if (!text)
        return std::nullopt;
    return *text == QLatin1String("true");
}

std::optional<qint64> PreferencesStore::getInt(const QString &key) const
{
    const auto text = raw(key, kInt);
    bool ok = false;
    const qint64 value = text ? text->toLongLong(&ok) : 0;
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<double> PreferencesStore::getDouble(const QString &key) const
{
    const auto text = raw(key, kDouble);
    bool ok = false;
    const double value = text ? text->toDouble(&ok) : 0;
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<QStringList> PreferencesStore::getStringList(const QString &key) const
{
    const auto text = raw(key, kList);
    if (!text)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8());
    if (!document.isArray())
        return std::nullopt;
    QStringList list;
    for (const auto &item : document.array())
        list.append(item.toString());
    return list;
}

bool PreferencesStore::containsKey(const QString &key) const
{
    return m_settings->contains(storedKey(key));
}

QStringList PreferencesStore::keys() const
{
    QStringList result;
    for (const QString &stored : m_settings->allKeys())
        result.append(originalKey(stored));
    return result;
}

bool PreferencesStore::write(const QString &key, const QString &encoded)
{
    m_settings->setValue(storedKey(key), encoded);
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

bool PreferencesStore::setString(const QString &key, const QString &value)
{
    return write(key, encode(kString, value));
}

bool PreferencesStore::setBool(const QString &key, bool value)
{
    return write(key, encode(kBool, value ? QStringLiteral("true") : QStringLiteral("false")));
}

bool PreferencesStore::setInt(const QString &key, qint64 value)
{
    return write(key, encode(kInt, QString::number(value)));
}

bool PreferencesStore::setDouble(const QString &key, double value)
{
    return write(key, encode(kDouble, QString::number(value, 'g', 17)));
}

bool PreferencesStore::setStringList(const QString &key, const QStringList &value)
{
    const QByteArray json = QJsonDocument(QJsonArray::fromStringList(value)).toJson(QJsonDocument::Compact);
    return write(key, encode(kList, QString::fromUtf8(json)));
}

bool PreferencesStore::remove(const QString &key)
{
    m_settings->remove(storedKey(key));
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

bool PreferencesStore::clear()
{
    m_settings->clear();
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

PreferencesStoreAsync::PreferencesStoreAsync(const QString &filePath)
    : m_filePath(filePath)
{
}

PreferencesStoreAsync::~PreferencesStoreAsync() = default;

std::unique_ptr<PreferencesStore> PreferencesStoreAsync::store() const
{
    return std::make_unique<PreferencesStore>(m_filePath);
}

QCoro::Task<std::optional<QString>> PreferencesStoreAsync::getString(QString key) { co_return store()->getString(key); }
QCoro::Task<std::optional<bool>> PreferencesStoreAsync::getBool(QString key) { co_return store()->getBool(key); }
QCoro::Task<std::optional<qint64>> PreferencesStoreAsync::getInt(QString key) { co_return store()->getInt(key); }
QCoro::Task<std::optional<double>> PreferencesStoreAsync::getDouble(QString key) { co_return store()->getDouble(key); }
QCoro::Task<std::optional<QStringList>> PreferencesStoreAsync::getStringList(QString key)
{
    co_return store()->getStringList(key);
}
QCoro::Task<bool> PreferencesStoreAsync::containsKey(QString key) { co_return store()->containsKey(key); }
QCoro::Task<QStringList> PreferencesStoreAsync::getKeys() { co_return store()->keys(); }
QCoro::Task<bool> PreferencesStoreAsync::setString(QString key, QString value) { co_return store()->setString(key, value); }
QCoro::Task<bool> PreferencesStoreAsync::setBool(QString key, bool value) { co_return store()->setBool(key, value); }
QCoro::Task<bool> PreferencesStoreAsync::setInt(QString key, qint64 value) { co_return store()->setInt(key, value); }
QCoro::Task<bool> PreferencesStoreAsync::setDouble(QString key, double value) { co_return store()->setDouble(key, value); }
QCoro::Task<bool> PreferencesStoreAsync::setStringList(QString key, QStringList value)
{
    co_return store()->setStringList(key, value);
}
QCoro::Task<bool> PreferencesStoreAsync::remove(QString key) { co_return store()->remove(key); }

QCoro::Task<bool> PreferencesStoreAsync::clear(std::optional<QStringList> allowList)
{
    auto preferences = store();
    if (!allowList)
        co_return preferences->clear();
    bool ok = true;
    for (const QString &key : *allowList)
        ok = preferences->remove(key) && ok;
    co_return ok;
}

} // namespace kestrum::core
