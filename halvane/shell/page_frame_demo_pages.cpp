#include "halvane/shell/page_frame_demo_pages.h"

#include "halvane/common/widgets/page_content/page_content_view.h"
#include "halvane/common/widgets/right_panel/right_panel_cubit.h"

#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace halvane {

namespace {

constexpr double kPanelWidth = 500;

QLabel *colouredLabel(const QString &text, QColor color, int height = 0)
{
    auto *label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, color);
    label->setPalette(palette);
    if (height > 0)
        label->setFixedHeight(height);
    return label;
}

// The right panel's content: a title above 180 numbered lines and a last line.
QWidget *panelContent()
{
    auto *panel = new QWidget;
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(new QLabel(QStringLiteral("Some title")));
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto *lines = new QWidget;
    auto *linesLayout = new QVBoxLayout(lines);
    for (int i = 0; i < 180; ++i)
        linesLayout->addWidget(
            new QLabel(QStringLiteral("Scrollable side panel content: ") + QString::number(i)));
    linesLayout->addWidget(new QLabel(QStringLiteral("No more items")));
    scroll->setWidget(lines);
    layout->addWidget(scroll, 1);
    return panel;
}

// The 18 primary colours of the material palette, then the 16 accents (red to deep orange).
const QList<QColor> &demoPalette()
{
    static const QList<QColor> colors = {
        QColor(0xF44336), QColor(0xE91E63), QColor(0x9C27B0), QColor(0x673AB7), QColor(0x3F51B5),
        QColor(0x2196F3), QColor(0x03A9F4), QColor(0x00BCD4), QColor(0x009688), QColor(0x4CAF50),
        QColor(0x8BC34A), QColor(0xCDDC39), QColor(0xFFEB3B), QColor(0xFFC107), QColor(0xFF9800),
        QColor(0xFF5722), QColor(0x795548), QColor(0x607D8B), QColor(0xFF5252), QColor(0xFF4081),
        QColor(0xE040FB), QColor(0x7C4DFF), QColor(0x536DFE), QColor(0x448AFF), QColor(0x40C4FF),
        QColor(0x18FFFF), QColor(0x64FFDA), QColor(0x69F0AE), QColor(0xB2FF59), QColor(0xEEFF41),
        QColor(0xFFFF00), QColor(0xFFD740), QColor(0xFFAB40), QColor(0xFF6E40)};
    return colors;
}

// 100 square cells at most 150 wide, 8 apart, as many per row as fit.
class DemoGrid final : public QWidget
{
public:
    static constexpr int kCells = 100;
    static constexpr int kMaxCell = 150;
    static constexpr int kGap = 8;

    DemoGrid()
    {
        for (int i = 0; i < kCells; ++i)
            m_cells.append(colouredLabel(QString::number(i), demoPalette().at(i % 34)));
        for (QLabel *cell : m_cells)
            cell->setParent(this);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        const auto [columns, side] = geometryFor(width);
        const int rows = (kCells + columns - 1) / columns;
        return rows * side + (rows - 1) * kGap;
    }
    QSize sizeHint() const override { return {800, heightForWidth(800)}; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        const auto [columns, side] = geometryFor(event->size().width());
        for (int i = 0; i < kCells; ++i)
            m_cells[i]->setGeometry((i % columns) * (side + kGap), (i / columns) * (side + kGap),
                                    side, side);
        setMinimumHeight(heightForWidth(event->size().width()));
    }

private:
    static std::pair<int, int> geometryFor(int width)
    {
        const int columns = std::max(1, (width + kGap + kMaxCell + kGap - 1) / (kMaxCell + kGap));
        const int side = std::max(1, (width - (columns - 1) * kGap) / columns);
        return {columns, side};
    }
    QList<QLabel *> m_cells;
};

RoutePageFrameConfig demoFrameConfig(const QString &title)
{
    RoutePageFrameConfig config;
    config.toolbarConfig.centerItemsBuilder = ToolbarConfig::builder([title] {
        auto *label = new QLabel(title);
        label->setObjectName(QStringLiteral("hv-toolbar-title"));
        return QList<QWidget *>{label};
    });
    return config;
}

class NonScrollableDemoState final : public RoutePageContentState
{
public:
    explicit NonScrollableDemoState(const RoutePathPtr &path)
        : RoutePageContentState(path),
          m_config(demoFrameConfig(QStringLiteral("Non scrollable page demo")))
    {
        auto *body = colouredLabel(QStringLiteral("Page body"), QColor(0xA5D6A7));
        auto *bodyBox = new QWidget;
        auto *bodyLayout = new QVBoxLayout(bodyBox);
        bodyLayout->addWidget(body, 1);
        bodyLayout->addWidget(new LifecyclePrintingWidget);
        PageContentView::Parts parts;
        parts.header = Header::ignoresScroll(
            colouredLabel(QStringLiteral("Header"), QColor(0x90CAF9), 40), 40);
        parts.footer = Footer{colouredLabel(QStringLiteral("Footer"), QColor(0xFF00FFFF), 50)};
        parts.rightPanel = RightPanel{panelContent(), kPanelWidth, std::nullopt, nullptr};
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new PageContentView(Body::fromWidget(true, bodyBox), parts));
    }

protected:
    RoutePageFrameConfig initialPageFrameConfig() const override { return m_config; }

private:
    RoutePageFrameConfig m_config;
};

class ScrollableDemoState final : public RoutePageContentState
{
public:
    explicit ScrollableDemoState(const RoutePathPtr &path)
        : RoutePageContentState(path),
          m_config(demoFrameConfig(QStringLiteral("Scrollable page demo")))
    {
        m_panel = new RightPanelCubit(false, kPanelWidth, 2000, 100, this);
        auto *pinned = new QWidget;
        pinned->setFixedHeight(40);
        pinned->setAutoFillBackground(true);
        QPalette palette = pinned->palette();
        palette.setColor(QPalette::Window, QColor(0x4CAF50));
        pinned->setPalette(palette);
        auto *row = new QHBoxLayout(pinned);
        row->addWidget(new QLabel(QStringLiteral("Pinned header")), 1, Qt::AlignCenter);
        row->addWidget(new LifecyclePrintingWidget);
        row->addWidget(new QLabel(QStringLiteral("Sticky widget")));
        row->addWidget(new RightPanelOpenButton(
            *m_panel, QStringLiteral("Open panel"),
            QStringLiteral("hv-routing-page-frame-demo-open-panel-button")));

        PageContentView::Parts parts;
        parts.header = Header::reactsToScrollOf(
            colouredLabel(QStringLiteral("Header"), QColor(0x90CAF9), 40), 40);
        parts.footer = Footer{colouredLabel(QStringLiteral("Footer"), QColor(0xFF00FFFF), 50)};
        parts.rightPanel = RightPanel{panelContent(), kPanelWidth, false, m_panel};
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new PageContentView(
            Body::fromSlivers({BodySliver{pinned, false}, BodySliver{new DemoGrid, false}}),
            parts));
    }

protected:
    RoutePageFrameConfig initialPageFrameConfig() const override { return m_config; }

private:
    RoutePageFrameConfig m_config;
    RightPanelCubit *m_panel = nullptr;
};

template <typename State> class DemoPageContent final : public RoutePageContent
{
public:
    using RoutePageContent::RoutePageContent;
    RoutePageContentState *createState() const override { return new State(routePath()); }
};

} // namespace

LifecyclePrintingWidget::LifecyclePrintingWidget(QWidget *parent) : QWidget(parent)
{
    qDebug().noquote() << QStringLiteral("_LifecyclePrintingWidgetState: initState");
}

LifecyclePrintingWidget::~LifecyclePrintingWidget()
{
    qDebug().noquote() << QStringLiteral("_LifecyclePrintingWidgetState: dispose");
}

RightPanelOpenButton::RightPanelOpenButton(RightPanelCubit &cubit, const QString &text,
                                           const QString &key, QWidget *parent)
    : QWidget(parent), m_cubit(cubit)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *button = new QPushButton(text, this);
    button->setObjectName(key);
    layout->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this] { m_cubit.onOpened(); });
    connect(&m_cubit, &kestrum::core::StateHolder::stateChanged, this, [this] { refresh(); });
    refresh();
}

void RightPanelOpenButton::refresh()
{
    setVisible(m_cubit.state().isClosed);
}

RoutePageContentPtr makeNonScrollablePageFrameDemoPage(const RoutePathPtr &path)
{
    return std::make_shared<DemoPageContent<NonScrollableDemoState>>(path);
}

RoutePageContentPtr makeScrollablePageFrameDemoPage(const RoutePathPtr &path)
{
    return std::make_shared<DemoPageContent<ScrollableDemoState>>(path);
}

} // namespace halvane
