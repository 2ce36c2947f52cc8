#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

namespace halvane::common {

// A centred loading animation in a size x size box, with an optional text under it and an
// optional translucent backdrop. No vector-animation runtime is available on this platform, so
// the animation asset is kept for its name only and a turning arc in the accent colour is shown.
class HvProgressIndicator final : public QWidget
{
    Q_OBJECT

public:
    static constexpr unsigned kAccent = 0xFFA422E1;

    HvProgressIndicator(double size, QString assetPath, std::optional<QString> text = std::nullopt,
                        bool backdrop = false, QWidget *parent = nullptr);

    [[nodiscard]] const QString &assetPath() const { return m_assetPath; }
    [[nodiscard]] bool hasBackdrop() const { return m_backdrop; }
    [[nodiscard]] QWidget *animation() const { return m_animation; }
    [[nodiscard]] QLabel *textLabel() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_assetPath;
    bool m_backdrop;
    QWidget *m_animation;
    QLabel *m_text = nullptr;
};

} // namespace halvane::common
