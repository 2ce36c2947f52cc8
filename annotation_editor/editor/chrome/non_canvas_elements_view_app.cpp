#include "annotation_editor/editor/chrome/non_canvas_elements_view_app.h"

#include "annotation_editor/editor/chrome/other_annotations_control.h"
#include "annotation_editor/editor/editor_cubit.h"
#include "annotation_editor/editor/editor_report_sink.h"
#include "annotation_editor/editor/widgets/editor_action_buttons.h"
#include "annotation_editor/editor_actions/submit_editor_action_cubit_provider.h"
#include "annotation_editor/undo_redo/editor_undo_redo_cubit.h"

#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <stdexcept>

namespace annotation_editor {

namespace {

constexpr int kChromeGap = 8;
constexpr int kUndoColumnTop = 72;
constexpr int kSidePanelWidth = 48;
constexpr int kSidePanelTop = 16;
constexpr int kSkipWidth = 100;
constexpr int kSkipTop = 24;
constexpr int kSkipRight = 16;
constexpr QRgb kOverlayScrim = 0xFF141821;
constexpr double kOverlayScrimOpacity = 0.64;

// The side tools panel's card: the kit's card colour with a 1 px border, fully rounded ends.
class ChromeSidePanel final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto theme = kestrum::ui_kit::UIKitTheme::isDarkMode(this)
                               ? kestrum::ui_kit::UIKitTheme::getDarkTheme()
                               : kestrum::ui_kit::UIKitTheme::getLightTheme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(theme.divider);
        painter.setBrush(theme.card);
        const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.drawRoundedRect(card, card.width() / 2, card.width() / 2);
    }
};

// The busy overlay's scrim over the whole editor.
class ChromeScrim final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QColor scrim = QColor::fromRgba(kOverlayScrim);
        scrim.setAlphaF(float(kOverlayScrimOpacity));
        QPainter(this).fillRect(rect(), scrim);
    }
};

QBoxLayout *chromeBox(QWidget *group, QBoxLayout::Direction direction, QMargins margins,
                      int spacing)
{
    auto *box = new QBoxLayout(direction, group);
    box->setContentsMargins(margins);
    box->setSpacing(spacing);
    return box;
}

void clearChromeLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0))
        delete item;
}

// Pointer input reaches a group only on its controls (and the canvas gets the rest).
void maskToChromeControls(QWidget *group, const std::vector<QWidget *> &controls)
{
    if (group->layout())
        group->layout()->activate();
    QRegion region;
    for (QWidget *control : controls) {
        if (control && control->isVisibleTo(group))
            region += QRect(control->mapTo(group, QPoint(0, 0)), control->size());
    }
    if (region.isEmpty())
        region = QRegion(0, 0, 1, 1);
    group->setMask(region);
}

bool expandsInRow(const EditorLayoutElementToWidget &entry)
{
    const auto text = entry.element->presentation().as<TextButtonPresentation>();
    return text && text->expandInRow;
}

} // namespace

NonCanvasElementsViewApp::NonCanvasElementsViewApp(EditorCubit &editor, QWidget &host,
                                                   Config config)
    : QObject(&host), m_editor(&editor), m_host(host), m_config(std::move(config)),
      m_widgets(m_config.theme)
{
    if (!m_config.reports)
        m_config.reports = telemetryReportSink();
    if (!m_config.locationResolver)
        m_config.locationResolver = std::make_shared<NonCanvasElementsLocationResolverApp>();
    const auto locations = m_config.locationResolver->allPossibleLocations();
    for (const auto required :
         {EditorLocationApp::toolActions, EditorLocationApp::undoRedo,
          EditorLocationApp::editorActionsLeft, EditorLocationApp::editorActionsRight,
          EditorLocationApp::extraInfo}) {
        if (std::find(locations.begin(), locations.end(), required) == locations.end())
            throw std::invalid_argument(
                ("The chrome needs the location " + editorLocationAppText(required)).toStdString());
    }
    std::vector<std::shared_ptr<const ToolActionToPresentationMapper>> mappers;
    if (m_config.nonCommonToolActionsMapper)
        mappers.push_back(m_config.nonCommonToolActionsMapper);
    mappers.push_back(std::make_shared<DefaultToolActionToPresentationMapper>(m_config.theme));
    auto creation = m_config.figureCreationButtonMapper
                        ? m_config.figureCreationButtonMapper
                        : std::make_shared<const TextButtonFigureToolButtonToPresentationMapper>(
                              m_config.toolTextConfigurations, m_config.theme);
    auto presentations = std::make_shared<const NonCanvasElementsPresentationResolver>(
        m_config.editorActionConfigs, std::move(creation),
        std::make_shared<const DelegatingToolActionToPresentationMapper>(std::move(mappers)),
        m_config.reports);
    m_mapper = std::make_unique<NonCanvasEditorElementsMapper<EditorLocationApp>>(
        NonCanvasEditorElementsMapper<EditorLocationApp>::Config{
            m_config.locationResolver, std::move(presentations), true, m_config.showUndoRedo});
    m_context.editor = &editor;
    m_context.undoRedo = [this] { return undoRedoCubit(); };
    m_context.frameScopeInput = m_config.frameScopeInput;
    m_context.reports = m_config.reports;

    setupGroups();
    host.installEventFilter(this);
    render(editor.state());
    editor.listen(this, [this](const EditorCubitState &state) {
        try {
            render(state);
        } catch (...) {
            m_config.reports->reportException(std::current_exception());
        }
    });
}

NonCanvasElementsViewApp::~NonCanvasElementsViewApp()
{
    if (m_undoRedo) {
        if (m_editor && m_editor->undoRedoCubit() == m_undoRedo)
            m_editor->setUndoRedoCubit(nullptr);
        m_undoRedo->close();
    }
}

void NonCanvasElementsViewApp::setupGroups()
{
    m_bottom = new QWidget(&m_host);
    m_bottom->setObjectName(QStringLiteral("editor-chrome-bottom"));
    auto *bottomColumn = chromeBox(m_bottom, QBoxLayout::TopToBottom, {}, 0);
    m_extraInfoRow = new QWidget(m_bottom);
    chromeBox(m_extraInfoRow, QBoxLayout::LeftToRight, {}, 0);
    bottomColumn->addWidget(m_extraInfoRow);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_leftActions = new QWidget(m_bottom);
    chromeBox(m_leftActions, QBoxLayout::LeftToRight, {kChromeGap, 0, 0, 0}, kChromeGap);
    m_toolActions = new QWidget(m_bottom);
    m_toolActions->setObjectName(QStringLiteral("editor-chrome-tool-actions"));
    chromeBox(m_toolActions, QBoxLayout::LeftToRight,
              {kChromeGap, kChromeGap, kChromeGap, kChromeGap}, kChromeGap);
    m_rightActions = new QWidget(m_bottom);
    chromeBox(m_rightActions, QBoxLayout::LeftToRight, {0, 0, kChromeGap, 0}, kChromeGap);
    row->addWidget(m_leftActions);
    row->addWidget(m_toolActions, 1);
    row->addWidget(m_rightActions);
    if (m_config.bottomRightWidget) {
        m_config.bottomRightWidget->setParent(m_bottom);
        row->addWidget(m_config.bottomRightWidget);
    }
    bottomColumn->addLayout(row);

    m_undoColumn = new QWidget(&m_host);
    m_undoColumn->setObjectName(QStringLiteral("editor-chrome-undo-column"));
    chromeBox(m_undoColumn, QBoxLayout::TopToBottom, {}, kChromeGap);
    if (m_config.showOtherAnnotationsControls && m_editor) {
        m_otherAnnotations = new OtherAnnotationsControl(*m_editor, m_config.theme, m_undoColumn);
    }

    m_sidePanel = new ChromeSidePanel(&m_host);
    m_sidePanel->setObjectName(QStringLiteral("editor-chrome-side-tools"));
    chromeBox(m_sidePanel, QBoxLayout::TopToBottom, {}, 0);
    m_overlay = new ChromeScrim(&m_host);
    m_overlay->setObjectName(QStringLiteral("editor-chrome-overlay"));
    chromeBox(m_overlay, QBoxLayout::TopToBottom, {}, 0);
    m_skip = new QWidget(&m_host);
    m_skip->setObjectName(QStringLiteral("editor-chrome-skip"));
    chromeBox(m_skip, QBoxLayout::TopToBottom, {}, 0);
    for (QWidget *group : {m_bottom, m_undoColumn, m_sidePanel, m_overlay, m_skip})
        group->setAttribute(Qt::WA_NoSystemBackground);
}

EditorUndoRedoCubit *NonCanvasElementsViewApp::undoRedoCubitIfCreated() const
{
    return m_undoRedo;
}

EditorUndoRedoCubit *NonCanvasElementsViewApp::undoRedoCubit()
{
    if (!m_undoRedo && m_editor) {
        m_undoRedo = new EditorUndoRedoCubit(*m_editor, this);
        m_editor->setUndoRedoCubit(m_undoRedo);
    }
    return m_undoRedo;
}

QWidget *NonCanvasElementsViewApp::createControl(const EditorLayoutElementToWidget &element,
                                                 QWidget *parent)
{
    ++m_lastCreated;
    switch (element.controlKind) {
    case ElementControlKind::undoRedo:
        return m_widgets.createUndoRedoWidget(m_context, element.element, parent);
    case ElementControlKind::activityIndicator: {
        const auto presentation =
            element.element->presentation().as<ActivityIndicatorEditorLayoutElementPresentation>();
        if (!presentation)
            throw std::logic_error("An activity indicator element without its presentation");
        return m_widgets.createActivityIndicatorWidget(*presentation, parent);
    }
    case ElementControlKind::figure:
        break;
    }
    return m_widgets.createFigureWidget(m_context, element.element, parent);
}

bool NonCanvasElementsViewApp::reconcile(EditorLocationApp location,
                                         const std::vector<EditorLayoutElementToWidget> &elements,
                                         QWidget *parent)
{
    auto &placed = m_placed[location];
    const bool unchanged =
        placed.size() == elements.size() &&
        std::equal(elements.begin(), elements.end(), placed.begin(),
                   [](const EditorLayoutElementToWidget &element, const Placed &entry) {
                       return entry.control && entry.element == element;
                   });
    if (unchanged)
        return false;
    std::vector<Placed> next;
    next.reserve(elements.size());
    std::vector<bool> used(placed.size(), false);
    for (const auto &element : elements) {
        QWidget *control = nullptr;
        for (std::size_t index = 0; index < placed.size(); ++index) {
            if (!used[index] && placed[index].control && placed[index].element == element) {
                used[index] = true;
                control = placed[index].control;
                break;
            }
        }
        if (!control)
            control = createControl(element, parent);
        next.push_back({element, control});
    }
    for (std::size_t index = 0; index < placed.size(); ++index) {
        if (!used[index] && placed[index].control) {
            placed[index].control->hide();
            placed[index].control->deleteLater();
        }
    }
    placed = std::move(next);
    return true;
}

std::vector<QWidget *> NonCanvasElementsViewApp::controlsAt(EditorLocationApp location) const
{
    std::vector<QWidget *> controls;
    const auto found = m_placed.find(location);
    if (found == m_placed.end())
        return controls;
    for (const auto &entry : found->second) {
        if (entry.control)
            controls.push_back(entry.control);
    }
    return controls;
}

void NonCanvasElementsViewApp::render(const EditorCubitState &state)
{
    m_layout = m_mapper->getLayout(state);
    m_lastCreated = 0;
    auto extraInfo = layoutAt(m_layout, EditorLocationApp::extraInfo);
    if (extraInfo.size() > 1) {
        m_config.reports->trace(QStringLiteral(
            "Multiple extraInfoEditorLayoutElement items are not rendered. Only the last one"));
        extraInfo.erase(extraInfo.begin(), extraInfo.end() - 1);
    }
    bool bottomChanged = reconcile(EditorLocationApp::extraInfo, extraInfo, m_extraInfoRow);
    bottomChanged |=
        reconcile(EditorLocationApp::editorActionsLeft,
                  layoutAt(m_layout, EditorLocationApp::editorActionsLeft), m_leftActions);
    bottomChanged |= reconcile(EditorLocationApp::toolActions,
                               layoutAt(m_layout, EditorLocationApp::toolActions), m_toolActions);
    bottomChanged |=
        reconcile(EditorLocationApp::editorActionsRight,
                  layoutAt(m_layout, EditorLocationApp::editorActionsRight), m_rightActions);
    const bool undoChanged = reconcile(
        EditorLocationApp::undoRedo, layoutAt(m_layout, EditorLocationApp::undoRedo), m_undoColumn);
    const bool sideChanged =
        reconcile(EditorLocationApp::sideToolsPanel,
                  layoutAt(m_layout, EditorLocationApp::sideToolsPanel), m_sidePanel);
    auto overlayElements = layoutAt(m_layout, EditorLocationApp::overlay);
    if (overlayElements.size() > 1)
        overlayElements.erase(overlayElements.begin(), overlayElements.end() - 1);
    bool topChanged = reconcile(EditorLocationApp::overlay, overlayElements, m_overlay);
    auto skipElements = layoutAt(m_layout, EditorLocationApp::skip);
    if (skipElements.size() > 1)
        skipElements.resize(1);
    topChanged |= reconcile(EditorLocationApp::skip, skipElements, m_skip);
    if (bottomChanged)
        arrangeBottomBlock();
    if (undoChanged || !m_undoColumn->layout()->count())
        arrangeUndoColumn();
    if (sideChanged)
        arrangeSidePanel();
    if (topChanged)
        arrangeOverlayAndSkip();
    if (bottomChanged || undoChanged || sideChanged || topChanged)
        placeGroups();
}

void NonCanvasElementsViewApp::arrangeBottomBlock()
{
    for (QWidget *group : {m_extraInfoRow, m_leftActions, m_toolActions, m_rightActions})
        clearChromeLayout(group->layout());
    for (QWidget *control : controlsAt(EditorLocationApp::extraInfo))
        m_extraInfoRow->layout()->addWidget(control);
    for (QWidget *control : controlsAt(EditorLocationApp::editorActionsLeft))
        m_leftActions->layout()->addWidget(control);
    for (QWidget *control : controlsAt(EditorLocationApp::editorActionsRight))
        m_rightActions->layout()->addWidget(control);

    auto *tools = static_cast<QBoxLayout *>(m_toolActions->layout());
    const auto &placed = m_placed[EditorLocationApp::toolActions];
    const bool anyStretch = std::any_of(placed.begin(), placed.end(), [](const Placed &entry) {
        return expandsInRow(entry.element);
    });
    const bool withFiller = m_config.toolActionsRowConfig.splitRowWithFiller && !anyStretch;
    if (withFiller && !m_filler) {
        TextButtonPresentation blank;
        blank.expandInRow = true;
        m_filler = new TextActionButton(ActionButtonOptions{{},
                                                            m_config.theme.actionButtonsTheme,
                                                            m_config.theme.touchFeedback},
                                        blank, m_toolActions);
        m_filler->setObjectName(QStringLiteral("editor-tool-actions-filler"));
    }
    if (!withFiller && m_filler) {
        m_filler->hide();
        m_filler->deleteLater();
        m_filler = nullptr;
    }
    if (!anyStretch && !withFiller)
        tools->addStretch(1);
    const std::size_t fillerIndex = placed.size() / 2;
    for (std::size_t index = 0; index <= placed.size(); ++index) {
        if (withFiller && index == fillerIndex)
            tools->addWidget(m_filler, 1);
        if (index == placed.size())
            break;
        if (placed[index].control)
            tools->addWidget(placed[index].control, expandsInRow(placed[index].element) ? 1 : 0);
    }
    if (!anyStretch && !withFiller)
        tools->addStretch(1);
    for (QWidget *group : {m_extraInfoRow, m_leftActions, m_toolActions, m_rightActions}) {
        for (QWidget *child :
             group->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (group->layout()->indexOf(child) >= 0)
                child->show();
        }
    }
}

void NonCanvasElementsViewApp::arrangeUndoColumn()
{
    auto *column = m_undoColumn->layout();
    clearChromeLayout(column);
    std::vector<QWidget *> controls = controlsAt(EditorLocationApp::undoRedo);
    const auto submit = std::find_if(controls.begin(), controls.end(), [](QWidget *control) {
        return control->objectName() == QLatin1String(CommonSubmitButtonConfig::kPresentationKey);
    });
    std::size_t insertAt = 0;
    if (submit != controls.end()) {
        QWidget *submitControl = *submit;
        controls.erase(submit);
        controls.insert(controls.begin(), submitControl);
        insertAt = 1;
    }
    if (m_otherAnnotations)
        controls.insert(controls.begin() + static_cast<std::ptrdiff_t>(insertAt),
                        m_otherAnnotations);
    for (QWidget *control : controls) {
        column->addWidget(control);
        column->setAlignment(control, Qt::AlignLeft);
        control->show();
    }
}

void NonCanvasElementsViewApp::arrangeSidePanel()
{
    auto *column = m_sidePanel->layout();
    clearChromeLayout(column);
    for (QWidget *control : controlsAt(EditorLocationApp::sideToolsPanel)) {
        control->setMinimumHeight(kSidePanelWidth);
        column->addWidget(control);
        column->setAlignment(control, Qt::AlignHCenter);
        control->show();
    }
}

void NonCanvasElementsViewApp::arrangeOverlayAndSkip()
{
    for (QWidget *group : {m_overlay, m_skip}) {
        auto *box = group->layout();
        clearChromeLayout(box);
        for (QWidget *control : controlsAt(group == m_overlay ? EditorLocationApp::overlay
                                                              : EditorLocationApp::skip)) {
            box->addWidget(control);
            box->setAlignment(control, Qt::AlignCenter);
            control->show();
        }
    }
}

void NonCanvasElementsViewApp::placeGroups()
{
    const QRect area = m_host.rect().marginsRemoved(m_config.padding);
    m_bottom->layout()->activate();
    const int bottomHeight = m_bottom->sizeHint().height();
    m_bottom->setGeometry(area.left(), area.bottom() + 1 - bottomHeight,
                          std::max(0, area.width() - kChromeGap), bottomHeight);
    std::vector<QWidget *> bottomControls = controlsAt(EditorLocationApp::extraInfo);
    for (const auto location :
         {EditorLocationApp::editorActionsLeft, EditorLocationApp::toolActions,
          EditorLocationApp::editorActionsRight}) {
        const auto controls = controlsAt(location);
        bottomControls.insert(bottomControls.end(), controls.begin(), controls.end());
    }
    if (m_config.bottomRightWidget)
        bottomControls.push_back(m_config.bottomRightWidget);
    maskToChromeControls(m_bottom, bottomControls);

    m_undoColumn->layout()->activate();
    m_undoColumn->setGeometry(QRect(QPoint(area.left() + kChromeGap, area.top() + kUndoColumnTop),
                                    m_undoColumn->sizeHint()));
    std::vector<QWidget *> undoControls = controlsAt(EditorLocationApp::undoRedo);
    if (m_otherAnnotations)
        undoControls.push_back(m_otherAnnotations);
    maskToChromeControls(m_undoColumn, undoControls);

    const bool hasSide = !controlsAt(EditorLocationApp::sideToolsPanel).empty();
    m_sidePanel->setVisible(hasSide);
    if (hasSide) {
        m_sidePanel->layout()->activate();
        m_sidePanel->setGeometry(area.right() + 1 - kChromeGap - kSidePanelWidth,
                                 area.top() + kSidePanelTop, kSidePanelWidth,
                                 m_sidePanel->sizeHint().height());
    }
    const bool busy = !controlsAt(EditorLocationApp::overlay).empty();
    m_overlay->setVisible(busy);
    if (busy)
        m_overlay->setGeometry(area);
    const bool hasSkip = !controlsAt(EditorLocationApp::skip).empty();
    m_skip->setVisible(hasSkip);
    if (hasSkip) {
        m_skip->layout()->activate();
        m_skip->setGeometry(area.right() + 1 - kSkipRight - kSkipWidth, area.top() + kSkipTop,
                            kSkipWidth, m_skip->sizeHint().height());
        maskToChromeControls(m_skip, controlsAt(EditorLocationApp::skip));
    }
    for (QWidget *group : {m_bottom, m_undoColumn, m_sidePanel, m_skip, m_overlay}) {
        if (group->isVisibleTo(&m_host) || group == m_bottom || group == m_undoColumn)
            group->show();
        group->raise();
    }
    m_sidePanel->setVisible(hasSide);
    m_overlay->setVisible(busy);
    m_skip->setVisible(hasSkip);
}

bool NonCanvasElementsViewApp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_host && event->type() == QEvent::Resize)
        placeGroups();
    return QObject::eventFilter(watched, event);
}

} // namespace annotation_editor
