#include "kestrum_ui_kit/tiles/base_expansion_tile.h"

#include "kestrum_ui_kit/tiles/ui_kit_page_storage.h"

#include "kestrum_ui_kit/animation/ui_kit_animation_controller.h"
#include "kestrum_ui_kit/animation/ui_kit_curve.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

namespace {

QColor mixTileColor(const QColor &a, const QColor &b, double t)
{
    auto lerp = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                  lerp(a.alpha(), b.alpha()));
}

// The expand-more chevron in a 20 x 20 box, turned by the tile's animation.
class TileChevron final : public QWidget
{
public:
    explicit TileChevron(BaseExpansionTile *tile) : QWidget(tile), m_tile(tile)
    {
        setFixedSize(20, 20);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(10, 10);
        painter.rotate(m_tile->chevronTurns() * 360.0);
        QPainterPath path;
        path.moveTo(-5, -2.5);
        path.lineTo(0, 2.5);
        path.lineTo(5, -2.5);
        painter.setPen(
            QPen(m_tile->currentIconColor(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
    }

private:
    BaseExpansionTile *m_tile;
};

} // namespace

BaseExpansionTile::BaseExpansionTile(BaseExpansionTileOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options)),
      m_controller(new UIKitAnimationController(this, std::chrono::milliseconds(kAnimationMs)))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("expansionTileHeader"));
    m_header->setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(m_header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (m_options.leading) {
        row->addWidget(m_options.leading);
    } else {
        m_chevron = new TileChevron(this);
        row->addWidget(m_chevron);
    }
    if (m_options.title)
        row->addWidget(m_options.title, 1);
    m_header->installEventFilter(this);
    column->addWidget(m_header);

    m_childrenArea = new QWidget(this);
    m_childrenArea->setObjectName(QStringLiteral("expansionTileChildren"));
    m_childrenLayout = new QVBoxLayout(m_childrenArea);
    m_childrenLayout->setContentsMargins(0, 0, 0, 0);
    m_childrenLayout->setSpacing(0);
    for (QWidget *child : std::as_const(m_options.children))
        m_childrenLayout->addWidget(child);
    column->addWidget(m_childrenArea);

    connect(m_controller, &UIKitAnimationController::valueChanged, this,
            [this] { applyProgress(); });
    restoreState();
}

BaseExpansionTile::~BaseExpansionTile() = default;

QString BaseExpansionTile::storageKey() const
{
    return m_options.storageKey.isEmpty() ? objectName() : m_options.storageKey;
}

void BaseExpansionTile::restoreState()
{
    if (m_restored)
        return;
    bool expanded = m_options.initiallyExpanded;
    UIKitPageStorage *storage = UIKitPageStorage::of(this);
    if (storage && !storageKey().isEmpty()) {
        if (const auto stored = storage->read(storageKey()))
            expanded = stored->toBool();
    }
    // Until the tile sits in its page, a later restore may still find the page's storage.
    m_restored = parentWidget() != nullptr;
    m_expanded = expanded;
    m_controller->setValue(expanded ? 1.0 : 0.0);
    applyProgress();
}

void BaseExpansionTile::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ParentChange && !m_restored && !m_controller->isAnimating())
        restoreState();
    if (event->type() == QEvent::PaletteChange)
        applyProgress();
    QWidget::changeEvent(event);
}

double BaseExpansionTile::heightFactor() const
{
    return UIKitCurve::easeIn().transform(m_controller->value());
}

double BaseExpansionTile::chevronTurns() const
{
    return 0.75 + 0.25 * UIKitCurve::easeIn().transform(m_controller->value());
}

bool BaseExpansionTile::childrenHidden() const
{
    return !m_expanded && m_controller->value() <= 0.0;
}

QColor BaseExpansionTile::currentHeaderColor() const
{
    const QColor from = m_options.collapsedTextColor.value_or(UIKitColor::getTextColor(this));
    const QColor to = m_options.textColor.value_or(from);
    return mixTileColor(from, to, UIKitCurve::easeIn().transform(m_controller->value()));
}

QColor BaseExpansionTile::currentIconColor() const
{
    const QColor from =
        m_options.collapsedIconColor.value_or(UIKitColor::getTextColorL600D400(this));
    const QColor to = m_options.iconColor.value_or(from);
    return mixTileColor(from, to, UIKitCurve::easeIn().transform(m_controller->value()));
}

QColor BaseExpansionTile::currentBackgroundColor() const
{
    const QColor from = m_options.collapsedBackgroundColor.value_or(Qt::transparent);
    const QColor to = m_options.backgroundColor.value_or(Qt::transparent);
    return mixTileColor(from, to, UIKitCurve::easeOut().transform(m_controller->value()));
}

void BaseExpansionTile::applyProgress()
{
    const bool closed = childrenHidden();
    m_childrenArea->setVisible(!closed);
    if (!closed) {
        const int full = m_childrenLayout->sizeHint().height();
        m_childrenArea->setMaximumHeight(
            m_controller->value() >= 1.0 ? QWIDGETSIZE_MAX
                                         : static_cast<int>(std::lround(full * heightFactor())));
    }
    if (m_options.title) {
        QPalette palette = m_options.title->palette();
        palette.setColor(QPalette::WindowText, currentHeaderColor());
        m_options.title->setPalette(palette);
    }
    if (m_chevron)
        m_chevron->update();
    update();
}

void BaseExpansionTile::toggle()
{
    m_expanded = !m_expanded;
    if (m_expanded) {
        m_controller->forward();
    } else {
        QPointer<BaseExpansionTile> self(this);
        m_controller->reverse([self] {
            if (self)
                self->applyProgress();
        });
    }
    applyProgress();
    if (UIKitPageStorage *storage = UIKitPageStorage::of(this); storage && !storageKey().isEmpty())
        storage->write(storageKey(), m_expanded);
    if (m_options.onExpansionChanged)
        m_options.onExpansionChanged(m_expanded);
}

void BaseExpansionTile::setRequestedExpanded(std::optional<bool> isExpanded)
{
    const std::optional<bool> old = m_options.isExpanded;
    m_options.isExpanded = isExpanded;
    if (!isExpanded || isExpanded == old || *isExpanded == m_expanded)
        return;
    QPointer<BaseExpansionTile> self(this);
    const bool wanted = *isExpanded;
    QMetaObject::invokeMethod(
        this,
        [self, wanted] {
            if (self && self->m_expanded != wanted)
                self->toggle();
        },
        Qt::QueuedConnection);
}

void BaseExpansionTile::setBackgroundColors(std::optional<QColor> expanded,
                                            std::optional<QColor> collapsed)
{
    m_options.backgroundColor = expanded;
    m_options.collapsedBackgroundColor = collapsed;
    update();
}

bool BaseExpansionTile::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_header) {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_pressed = true;
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && m_pressed) {
            m_pressed = false;
            if (m_header->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
                toggle();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BaseExpansionTile::paintEvent(QPaintEvent *)
{
    const QColor background = currentBackgroundColor();
    if (background.alpha() == 0)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), background);
}

} // namespace kestrum::ui_kit
