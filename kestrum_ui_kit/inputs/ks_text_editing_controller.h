#pragma once

#include <QObject>
#include <QString>

namespace kestrum::ui_kit {

// The text of an input, shareable between an input and its owner. An owner that passes its own
// controller to a field keeps it (and its text) after the field is gone.
class KsTextEditingController final : public QObject
{
    Q_OBJECT

public:
    explicit KsTextEditingController(QString text = {}, QObject *parent = nullptr)
        : QObject(parent), m_text(std::move(text))
    {}

    [[nodiscard]] const QString &text() const { return m_text; }
    // Notifies only on a real change.
    void setText(const QString &text)
    {
        if (text == m_text)
            return;
        m_text = text;
        Q_EMIT textChanged(m_text);
    }
    void clear() { setText(QString()); }

Q_SIGNALS:
    void textChanged(const QString &text);

private:
    QString m_text;
};

} // namespace kestrum::ui_kit
