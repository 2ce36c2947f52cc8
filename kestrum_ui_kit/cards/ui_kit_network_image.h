#pragma once

#include <QUrl>
#include <QWidget>

namespace kestrum::ui_kit {

// A picture loaded from a web link through the region's NetworkImageCache, drawn to cover (or
// fit inside) its box. While loading it shows the card colour; when the link fails it shows a
// broken-picture mark on the card colour instead.
class UIKitNetworkImage final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitNetworkImage(const QUrl &url, bool cover = true, QWidget *parent = nullptr);

    [[nodiscard]] QUrl url() const { return m_url; }
    [[nodiscard]] bool isLoaded() const;
    [[nodiscard]] bool showsFallback() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QUrl m_url;
    bool m_cover;
    bool m_connected = false;
};

} // namespace kestrum::ui_kit
