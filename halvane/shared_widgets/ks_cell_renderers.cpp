#include "halvane/shared_widgets/ks_cell_renderers.h"

#include "kestrum_ui_kit/cards/network_image_cache.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"
#include "kestrum_ui_kit/menus/ks_context_menu.h"
#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_entries.h"
#include "kestrum_ui_kit/popups/popup_menu_controller.h"
#include "kestrum_ui_kit/popups/ui_kit_dropdown_menu_item.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <cmath>

namespace halvane {

using kestrum::ui_kit::UIKitColor;
using kestrum::ui_kit::UIKitIcon;
using kestrum::ui_kit::UIKitTheme;

namespace {

constexpr double kCellGlyphSize = 12.8;
const QColor kCellHoverColor(0xA4, 0x22, 0xE1);

QColor cellTextColor(const QWidget *view)
{
    return UIKitColor::getTextColor(view);
}

// Text wrapped to the width, at most `maxLines`, the last kept line elided; returns the
// height used.
double paintWrappedText(QPainter &painter, const QRectF &box, const QString &text,
                        const QFont &font, int maxLines, Qt::Alignment vertical)
{
    const QFontMetricsF metrics(font);
    QStringList lines;
    QTextLayout layout(text, font);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(box.width());
        if (lines.size() == maxLines - 1) {
            lines << metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, box.width());
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    const double height = lines.size() * metrics.lineSpacing();
    double y = box.top();
    if (vertical & Qt::AlignVCenter)
        y = box.top() + (box.height() - height) / 2;
    painter.setFont(font);
    for (const QString &line : lines) {
        painter.drawText(QRectF(box.left(), y, box.width(), metrics.lineSpacing()),
                         Qt::AlignLeft | Qt::AlignVCenter, line);
        y += metrics.lineSpacing();
    }
    return height;
}

// The rectangle of a text of up to four lines, centred vertically in the cell.
QRectF textBox(const QRect &cell, double left = 0)
{
    return QRectF(cell).adjusted(left, 0, 0, 0);
}

QRectF chipRect(const QFontMetricsF &metrics, const QString &text, double extra, QPointF at)
{
    return QRectF(at, QSizeF(metrics.horizontalAdvance(text) + 16 + extra, 22));
}

void paintChip(QPainter &painter, const QRectF &chip, const QString &text, char32_t glyph,
               const QWidget *view)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(UIKitColor::getWebBorderColor(view), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(chip.adjusted(0.5, 0.5, -0.5, -0.5), 11, 11);
    double left = chip.left() + 8;
    if (glyph) {
        UIKitIcon::light(glyph).paint(painter, QRectF(left, chip.top(), 11, chip.height()), 11,
                                      cellTextColor(view));
        left += 15;
    }
    painter.setPen(cellTextColor(view));
    painter.setFont(UIKitTheme::ksBodyExtraSmall().font);
    painter.drawText(QRectF(left, chip.top(), chip.right() - left, chip.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text);
}

class ActionMenuCell final : public KsCellView
{
public:
    explicit ActionMenuCell(std::vector<ActionMenuCellRendererItem> items)
        : m_items(std::move(items))
    {}

    void paint(QPainter &painter, const KsCellPaintState &state) const override
    {
        UIKitIcon::light(0xF142).paint(painter, anchor(state.rect), kCellGlyphSize,
                                       cellTextColor(state.view));
    }
    [[nodiscard]] bool isTappableAt(const QRect &cell, const QPoint &point) const override
    {
        return anchor(cell).contains(point);
    }
    bool tap(const QRect &cell, const QPoint &point, QWidget *view) override
    {
        if (!view || !anchor(cell).contains(point))
            return false;
        std::vector<kestrum::ui_kit::UIKitDropdownMenuEntry> entries;
        for (const auto &item : m_items) {
            kestrum::ui_kit::UIKitDropdownMenuButtonItem entry;
            entry.label = item.label;
            entry.icon = UIKitIcon::light(item.glyph);
            entry.onTap = item.onTap;
            entries.emplace_back(std::move(entry));
        }
        // A menu anchored on the cell's glyph, gone once it closes.
        auto *glyph = new QLabel(UIKitIcon::light(0xF142).text());
        auto *menu =
            new kestrum::ui_kit::KsContextMenu(glyph, std::move(entries), 200, nullptr, view);
        menu->setObjectName(QStringLiteral("hv-common-action-menu-cell-menu"));
        menu->setGeometry(anchor(cell).toAlignedRect());
        menu->show();
        auto *controller = menu->controller();
        QObject::connect(controller, &kestrum::ui_kit::PopupMenuController::changed, menu,
                         [menu, controller] {
                             if (!controller->menuIsShowing())
                                 menu->deleteLater();
                         });
        controller->showMenu();
        return true;
    }

private:
    static QRectF anchor(const QRect &cell)
    {
        return QRectF(cell.left(), cell.center().y() - 12, 24, 24);
    }
    std::vector<ActionMenuCellRendererItem> m_items;
};

class ClassificationLabelsCell final : public KsCellView
{
public:
    explicit ClassificationLabelsCell(QStringList labels) : m_labels(std::move(labels)) {}

    void paint(QPainter &painter, const KsCellPaintState &state) const override
    {
        if (m_labels.isEmpty()) {
            painter.setFont(UIKitTheme::ksTableCellText().font);
            painter.setPen(cellTextColor(state.view));
            painter.drawText(state.rect, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("--"));
            return;
        }
        const QFontMetricsF metrics(UIKitTheme::ksBodyExtraSmall().font);
        QPointF at(state.rect.left(), state.rect.top() + 4);
        for (const QString &label : m_labels) {
            QRectF chip = chipRect(metrics, label, 0, at);
            if (chip.right() > state.rect.right() && at.x() > state.rect.left()) {
                at = QPointF(state.rect.left(), at.y() + chip.height() + 6);
                chip = chipRect(metrics, label, 0, at);
            }
            paintChip(painter, chip, label, 0, state.view);
            at.setX(chip.right() + 6);
        }
    }

private:
    QStringList m_labels;
};

class FavoriteCell final : public KsCellView
{
public:
    FavoriteCell(bool favorite, std::function<void()> onTap, QString identifier)
        : m_favorite(favorite), m_onTap(std::move(onTap)), m_identifier(std::move(identifier))
    {}

    void paint(QPainter &painter, const KsCellPaintState &state) const override
    {
        const QRectF star = starRect(state.rect);
        QColor fill = m_favorite ? QColor(0xF7, 0xB1, 0x00) : QColor(0, 0, 0);
        if (!m_favorite)
            fill.setAlphaF(0.35);
        UIKitIcon::solid(0xF005).paint(painter, star, 20, fill);
        UIKitIcon::light(0xF005).paint(painter, star, 20, Qt::white);
    }
    [[nodiscard]] QString elementKey() const override
    {
        return QStringLiteral("hv-common-favorite-cell-") + m_identifier;
    }
    [[nodiscard]] bool isTappableAt(const QRect &cell, const QPoint &point) const override
    {
        return m_onTap && starRect(cell).contains(point);
    }
    bool tap(const QRect &cell, const QPoint &point, QWidget *) override
    {
        if (!isTappableAt(cell, point))
            return false;
        m_onTap();
        return true;
    }

private:
    static QRectF starRect(const QRect &cell)
    {
        return QRectF(cell.left(), cell.center().y() - 10, 20, 20);
    }
    bool m_favorite;
    std::function<void()> m_onTap;
    QString m_identifier;
};

class NavigationTextCell final : public KsCellView
{
public:
    NavigationTextCell(QString text, std::function<void()> onTap, int trailing)
        : m_text(std::move(text)), m_onTap(std::move(onTap)), m_trailing(trailing)
    {}

    void paint(QPainter &painter, const KsCellPaintState &state) const override
    {
        const bool hovered = m_onTap && state.hover && textArea(state.rect).contains(*state.hover);
        painter.setPen(hovered ? kCellHoverColor : cellTextColor(state.view));
        paintWrappedText(painter, textArea(state.rect), m_text,
                         UIKitTheme::ksBodyExtraSmall().withWeight(500).font, 4, Qt::AlignVCenter);
    }
    [[nodiscard]] bool isTappableAt(const QRect &cell, const QPoint &point) const override
    {
        return m_onTap && textArea(cell).contains(point);
    }
    bool tap(const QRect &cell, const QPoint &point, QWidget *) override
    {
        if (!isTappableAt(cell, point))
            return false;
        m_onTap();
        return true;
    }

protected:
    [[nodiscard]] QRectF textArea(const QRect &cell) const
    {
        return textBox(cell).adjusted(0, 0, -m_trailing, 0);
    }
    QString m_text;
    std::function<void()> m_onTap;
    int m_trailing;
};

class ProcessingNameCell final : public KsCellView
{
public:
    explicit ProcessingNameCell(QString name) : m_name(std::move(name)) {}

    void paint(QPainter &painter, const KsCellPaintState &state) const override
    {
        const QFont font = UIKitTheme::ksBodyExtraSmall().withWeight(500).font;
        const QFontMetricsF metrics(font);
        const double ring = 12;
        const double textWidth =
            std::min(metrics.horizontalAdvance(m_name), state.rect.width() - ring - 10.0);
        painter.setPen(cellTextColor(state.view));
        paintWrappedText(
            painter, QRectF(state.rect.left(), state.rect.top(), textWidth, state.rect.height()),
            m_name, font, 4, Qt::AlignVCenter);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(UIKitColor::getPrimary1(state.view), 2));
        painter.drawArc(QRectF(state.rect.left() + textWidth + 10,
                               state.rect.center().y() - ring / 2, ring, ring),
                        90 * 16, -270 * 16);
    }

private:
    QString m_name;
};

class OwnerAvatarCell final : public KsCellView
{
public:
    OwnerAvatarCell(QString owner, std::function<void()> onTap)
        : m_owner(std::move(owner)), m_onTap(std::move(onTap))
    {}

    void paint(QPainter &painter, const KsCellPaintState &state) const override
    {
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF avatar = avatarRect(state.rect);
        painter.setPen(Qt::NoPen);
        painter.setBrush(UIKitColor::getPrimary1(state.view));
        painter.drawEllipse(avatar);
        painter.setPen(UIKitColor::getWhite(state.view));
        painter.setFont(UIKitTheme::ksBodyExtraSmall().withWeight(600).font);
        painter.drawText(avatar, Qt::AlignCenter, m_owner.left(1).toUpper());
        const bool hovered = m_onTap && state.hover && isTappableAt(state.rect, *state.hover);
        painter.setPen(hovered ? kCellHoverColor : cellTextColor(state.view));
        paintWrappedText(painter, nameRect(state.rect), m_owner,
                         UIKitTheme::ksBodyExtraSmall().font, 4, Qt::AlignVCenter);
    }
    [[nodiscard]] bool isTappableAt(const QRect &cell, const QPoint &point) const override
    {
        return m_onTap && (avatarRect(cell).contains(point) || nameRect(cell).contains(point));
    }
    bool tap(const QRect &cell, const QPoint &point, QWidget *) override
    {
        if (!isTappableAt(cell, point))
            return false;
        m_onTap();
        return true;
    }
    [[nodiscard]] QString toolTip() const override { return QStringLiteral("@") + m_owner; }

private:
    static QRectF avatarRect(const QRect &cell)
    {
        return QRectF(cell.left(), cell.center().y() - 12, 24, 24);
    }
    static QRectF nameRect(const QRect &cell) { return QRectF(cell).adjusted(24 + 16, 0, 0, 0); }
    QString m_owner;
    std::function<void()> m_onTap;
};

class StatusIndicatorCell final : public KsCellView
{
public:
    StatusIndicatorCell(QString status, QColor color) : m_status(std::move(status)), m_color(color)
    {}

    void paint(QPainter &painter, const KsCellPaintState &state) const override
    {
        const QRectF dot(state.rect.left(), state.rect.center().y() - kCellGlyphSize / 2,
                         kCellGlyphSize, kCellGlyphSize);
        UIKitIcon::solid(0xF111).paint(painter, dot, kCellGlyphSize, m_color);
        const QFont font = UIKitTheme::ksTableCellText().font;
        const QRectF text = QRectF(state.rect).adjusted(kCellGlyphSize + 8, 0, 0, 0);
        painter.setFont(font);
        painter.setPen(cellTextColor(state.view));
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(font).elidedText(m_status, Qt::ElideRight, text.width()));
    }

private:
    QString m_status;
    QColor m_color;
};

class ThumbnailCell final : public KsCellView
{
public:
    ThumbnailCell(QStringList urls, kestrum::ui_kit::NetworkImageCache *cache)
        : m_urls(std::move(urls)), m_cache(cache)
    {}

    void paint(QPainter &painter, const KsCellPaintState &state) const override
    {
        if (m_urls.isEmpty())
            return;
        const double side = std::min(30.0, state.rect.height() - 8.0);
        const int shown = std::min<int>(3, static_cast<int>(m_urls.size()));
        // Overlapping squares across a 100 px box.
        const double step = shown > 1 ? std::min(side + 4, (100 - side) / (shown - 1)) : 0;
        painter.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < shown; ++i) {
            const QRectF box(state.rect.left() + i * step, state.rect.center().y() - side / 2, side,
                             side);
            QPainterPath clip;
            clip.addRoundedRect(box, 4, 4);
            painter.save();
            painter.setClipPath(clip, Qt::IntersectClip);
            painter.fillPath(clip, UIKitColor::getWebBorderColor(state.view));
            if (m_cache) {
                const QUrl url(m_urls[i]);
                // Asking again is free: the cache starts a link once and remembers failures.
                m_cache->load(url);
                if (const auto image = m_cache->image(url))
                    painter.drawImage(box, *image);
            }
            painter.restore();
        }
    }

private:
    QStringList m_urls;
    kestrum::ui_kit::NetworkImageCache *m_cache;
};

class VisibilityChipCell final : public KsCellView
{
public:
    VisibilityChipCell(QString text, bool isPrivate) : m_text(std::move(text)), m_private(isPrivate)
    {}

    void paint(QPainter &painter, const KsCellPaintState &state) const override
    {
        const QFontMetricsF metrics(UIKitTheme::ksBodyExtraSmall().font);
        const QRectF chip =
            chipRect(metrics, m_text, 15, QPointF(state.rect.left(), state.rect.center().y() - 11));
        paintChip(painter, chip, m_text, m_private ? 0xF023 : 0xF0AC, state.view);
    }

private:
    QString m_text;
    bool m_private;
};

class InfoLabelCell final : public KsCellView
{
public:
    InfoLabelCell(char32_t glyph, QString text) : m_glyph(glyph), m_text(std::move(text)) {}

    void paint(QPainter &painter, const KsCellPaintState &state) const override
    {
        const QColor color = cellTextColor(state.view);
        UIKitIcon::light(m_glyph).paint(painter,
                                        QRectF(state.rect.left(),
                                               state.rect.center().y() - kCellGlyphSize / 2,
                                               kCellGlyphSize, kCellGlyphSize),
                                        kCellGlyphSize, color);
        const QFont font = UIKitTheme::ksBodyExtraSmall().font;
        // The 16 px gap after the text falls outside narrow cells; the text keeps the room.
        const QRectF text = QRectF(state.rect).adjusted(kCellGlyphSize + 6, 0, 0, 0);
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(font).elidedText(m_text, Qt::ElideRight, text.width()));
    }
    [[nodiscard]] QString toolTip() const override { return m_text; }

private:
    char32_t m_glyph;
    QString m_text;
};

} // namespace

std::unique_ptr<KsCellView> actionMenuCellRenderer(std::vector<ActionMenuCellRendererItem> items)
{
    return std::make_unique<ActionMenuCell>(std::move(items));
}

std::unique_ptr<KsCellView> classificationLabelsCellRenderer(QStringList labels)
{
    return std::make_unique<ClassificationLabelsCell>(std::move(labels));
}

std::unique_ptr<KsCellView> favoriteCellRenderer(bool isFavorite, std::function<void()> onTap,
                                                 const QString &identifier)
{
    return std::make_unique<FavoriteCell>(isFavorite, std::move(onTap), identifier);
}

std::unique_ptr<KsCellView> navigationTextCellRenderer(QString text, std::function<void()> onTap,
                                                       int trailingSpace)
{
    return std::make_unique<NavigationTextCell>(std::move(text), std::move(onTap), trailingSpace);
}

std::unique_ptr<KsCellView> ownerAvatarCellRenderer(QString owner, std::function<void()> onTap)
{
    return std::make_unique<OwnerAvatarCell>(std::move(owner), std::move(onTap));
}

std::unique_ptr<KsCellView> statusIndicatorCellRenderer(QString status, QColor color)
{
    return std::make_unique<StatusIndicatorCell>(std::move(status), color);
}

std::unique_ptr<KsCellView> thumbnailCellRenderer(QStringList urls,
                                                  kestrum::ui_kit::NetworkImageCache *cache)
{
    return std::make_unique<ThumbnailCell>(std::move(urls), cache);
}

std::unique_ptr<KsCellView> visibilityChipCellRenderer(QString text, bool isPrivate)
{
    return std::make_unique<VisibilityChipCell>(std::move(text), isPrivate);
}

std::unique_ptr<KsCellView> infoLabelCellRenderer(char32_t glyph, QString text)
{
    return std::make_unique<InfoLabelCell>(glyph, std::move(text));
}

std::unique_ptr<KsCellView> processingNameCellRenderer(QString name)
{
    return std::make_unique<ProcessingNameCell>(std::move(name));
}

} // namespace halvane
