#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <utility>

namespace kestrum::ui_kit {

// A 130-high banner whose two colours and wave phase come from an identifier, so every entity
// keeps its own look. The animated wave needs a fragment program, which this platform does not
// load: the header shows its stand-in, a diagonal gradient of the two colours (first at 35 %,
// second at 25 %) with corner radius 4, and the content padded 24.
class UIKitWaveHeader final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 130;

    UIKitWaveHeader(QWidget *content, QString uid, QWidget *parent = nullptr);

    // The identifier's hash: 32-bit FNV-1a over its UTF-16 code units, as a signed value. The
    // same text gives the same hash in every run (no seeded hashing).
    [[nodiscard]] static std::int32_t stableHash(const QString &uid);
    // Index |h| mod 8 into the table of eight colour pairs.
    [[nodiscard]] static int colorIndexForHash(std::int32_t hash);
    [[nodiscard]] static std::pair<QColor, QColor> colorPair(int index);
    // ((h AND 0x7FFFFFFF) mod 1,000,000) / 1000, in [0, 1000).
    [[nodiscard]] static double phaseForHash(std::int32_t hash);

    [[nodiscard]] std::pair<QColor, QColor> colors() const;
    [[nodiscard]] double phase() const;
    [[nodiscard]] QWidget *content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_content;
    QString m_uid;
};

} // namespace kestrum::ui_kit
