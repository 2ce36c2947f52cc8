#include "annotation_editor/editor/chrome/non_canvas_elements_widgets_resolver.h"

#include "annotation_editor/editor/chrome/editor_chrome_glyphs.h"
#include "annotation_editor/editor/editor_cubit.h"
#include "annotation_editor/editor/editor_report_sink.h"
#include "annotation_editor/editor/widgets/editor_action_buttons.h"
#include "annotation_editor/undo_redo/editor_undo_redo_cubit.h"

#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <stdexcept>

namespace annotation_editor {

namespace {

constexpr QRgb kErrorBoxRed = 0xFFD93636;
constexpr QRgb kNoteBoxAmber = 0xFFCB950D;
constexpr QRgb kBusyBoxBackground = 0xFF141821;
constexpr QRgb kBusyMessageColor = 0xFFF7F9FC;

std::function<void()> reportingCallback(std::function<void()> callback,
                                        std::shared_ptr<EditorReportSink> reports)
{
    if (!callback)
        return {};
    return [callback = std::move(callback), reports = std::move(reports)] {
        try {
            callback();
        } catch (...) {
            (reports ? reports : telemetryReportSink())->reportException(std::current_exception());
        }
    };
}

// A message of the active tool on a coloured, rounded box.
class ChromeMessageBox final : public QWidget
{
public:
    ChromeMessageBox(const QString &message, QColor background, QWidget *parent)
        : QWidget(parent), m_background(background)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(4 + 8, 4, 4 + 8, 4);
        auto *label = new QLabel(message, this);
        label->setWordWrap(true);
        label->setFont(kestrum::ui_kit::UIKitTheme::ksBodySmall().font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(palette);
        row->addWidget(label);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_background);
        painter.drawRoundedRect(QRectF(rect()).adjusted(4, 0, -4, 0), 4, 4);
    }

private:
    QColor m_background;
};

// The busy box: hourglass, then the message.
class ChromeBusyBox final : public QWidget
{
public:
    ChromeBusyBox(const std::optional<QString> &message, QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("editor-activity-indicator"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(8, 8, 8, 8);
        column->setSpacing(8);
        auto *icon = new QWidget(this);
        icon->setFixedSize(32, 32);
        m_icon = icon;
        column->addWidget(icon, 0, Qt::AlignHCenter);
        if (message) {
            auto *label = new QLabel(*message, this);
            label->setObjectName(QStringLiteral("editor-activity-indicator-message"));
            label->setFont(kestrum::ui_kit::UIKitTheme::ksBodyExtraSmall().font);
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, QColor::fromRgba(kBusyMessageColor));
            label->setPalette(palette);
            column->addWidget(label, 0, Qt::AlignHCenter);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QColor::fromRgba(kBusyBoxBackground));
        painter.setBrush(QColor::fromRgba(kBusyBoxBackground));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        editorKitIcon(EditorIcon{chrome_glyphs::kHourglass})
            .paint(painter, QRectF(m_icon->geometry()), 24, Qt::white);
    }

private:
    QWidget *m_icon = nullptr;
};

// Undo or redo: rebuilt whenever the history's permission changes.
class ChromeUndoRedoControl final : public QWidget
{
public:
    ChromeUndoRedoControl(const AnnotationEditorTheme &theme, EditorUndoRedoCubit *holder,
                          bool isUndo, PresentationPtr presentation,
                          std::shared_ptr<EditorReportSink> reports, QWidget *parent)
        : QWidget(parent), m_theme(theme), m_holder(holder), m_isUndo(isUndo),
          m_presentation(std::move(presentation)), m_reports(std::move(reports))
    {
        setObjectName(isUndo ? QStringLiteral("editor-undo") : QStringLiteral("editor-redo"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        rebuild();
        if (m_holder)
            connect(m_holder, &kestrum::core::StateHolder::stateChanged, this,
                    [this] { rebuild(); });
    }

    [[nodiscard]] QWidget *button() const { return m_button; }

private:
    [[nodiscard]] bool allowed() const
    {
        if (!m_holder)
            return false;
        return m_isUndo ? m_holder->state().canUndo() : m_holder->state().canRedo();
    }

    void rebuild()
    {
        const bool allowed = this->allowed();
        if (m_button && m_shownAllowed == allowed)
            return;
        m_shownAllowed = allowed;
        delete m_button;
        std::function<void()> callback;
        if (allowed) {
            QPointer<EditorUndoRedoCubit> holder(m_holder);
            const bool isUndo = m_isUndo;
            callback = [holder, isUndo] {
                if (!holder)
                    return;
                if (isUndo)
                    holder->undo();
                else
                    holder->redo();
            };
        }
        m_button = ActionButtonPresentationWidgetFactory::buildButtonPresentationWidget(
            m_theme, std::move(callback), m_presentation, m_reports, this);
        layout()->addWidget(m_button);
        m_button->show();
    }

    AnnotationEditorTheme m_theme;
    QPointer<EditorUndoRedoCubit> m_holder;
    bool m_isUndo;
    PresentationPtr m_presentation;
    std::shared_ptr<EditorReportSink> m_reports;
    QWidget *m_button = nullptr;
    bool m_shownAllowed = false;
};

QWidget *hiddenChromeBox(QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setFixedSize(0, 0);
    box->hide();
    return box;
}

} // namespace

QWidget *ActionButtonPresentationWidgetFactory::buildButtonPresentationWidget(
    const AnnotationEditorTheme &theme, std::function<void()> callback,
    const PresentationPtr &presentation, const std::shared_ptr<EditorReportSink> &reports,
    QWidget *parent)
{
    ActionButtonOptions options{reportingCallback(std::move(callback), reports),
                                theme.actionButtonsTheme, theme.touchFeedback};
    if (const auto text = presentation.as<TextButtonPresentation>())
        return new TextActionButton(std::move(options), *text, parent);
    if (const auto icon = presentation.as<IconButtonPresentation>())
        return new IconActionButton(std::move(options), *icon, parent);
    if (const auto confirmation = presentation.as<ItemWithConfirmationPresentation>()) {
        // The face opens the confirmation (also without a callback: confirming then does
        // nothing); confirming runs the callback.
        const auto onConfirm = options.onPressed;
        const ItemWithConfirmationPresentation item = *confirmation;
        auto holder = std::make_shared<QPointer<QWidget>>();
        options.onPressed = [holder, onConfirm, item] {
            if (*holder)
                EditorConfirmationModal::showAsPopup(*holder, onConfirm, item, 500, 300);
        };
        auto *button = new IconActionButton(std::move(options), confirmation->button, parent);
        if (confirmation->key)
            button->setObjectName(*confirmation->key);
        *holder = button;
        return button;
    }
    throw std::logic_error("Unsupported button presentation: " +
                           presentationText(presentation).toStdString());
}

QWidget *NonCanvasElementsWidgetsResolver::createFigureWidget(const EditorChromeContext &context,
                                                              const EditorLayoutElementPtr &element,
                                                              QWidget *parent) const
{
    const PresentationPtr &presentation = element->presentation();
    if (presentation.as<HideItemEditorLayoutElementPresentation>())
        return hiddenChromeBox(parent);
    if (const auto error = presentation.as<ErrorPresentation>())
        return new ChromeMessageBox(error->message, QColor::fromRgba(kErrorBoxRed), parent);
    if (const auto note = presentation.as<UserNotePresentation>())
        return new ChromeMessageBox(note->message, QColor::fromRgba(kNoteBoxAmber), parent);

    QPointer<EditorCubit> editorGuard = context.editor;
    const auto editorAtTap = [editorGuard]() -> EditorCubit * { return editorGuard.data(); };

    if (const auto toolElement = element.as<ToolActionEditorLayoutElement>()) {
        const ToolActionPtr action = toolElement->action();
        if (dynamic_cast<const ToolActionWithOptions *>(action.get())) {
            if (const auto item = presentation.as<ItemWithOptionsPresentation>()) {
                std::function<void()> open;
                if (item->enabled) {
                    auto frameScope = context.frameScopeInput;
                    auto shown = *item;
                    auto holder = std::make_shared<QPointer<QWidget>>();
                    open = [holder, action, editorAtTap, shown, frameScope] {
                        if (*holder)
                            EditorOptionSheets::showOptionSheet(*holder, action, editorAtTap, shown,
                                                                frameScope);
                    };
                    QWidget *button =
                        ActionButtonPresentationWidgetFactory::buildButtonPresentationWidget(
                            m_theme, open, makePresentation<TextButtonPresentation>(item->button),
                            context.reports, parent);
                    *holder = button;
                    return button;
                }
                return ActionButtonPresentationWidgetFactory::buildButtonPresentationWidget(
                    m_theme, {}, makePresentation<TextButtonPresentation>(item->button),
                    context.reports, parent);
            }
            if (const auto grouped = presentation.as<ItemWithGroupedOptionsPresentation>()) {
                auto shown = *grouped;
                auto holder = std::make_shared<QPointer<QWidget>>();
                QWidget *button =
                    ActionButtonPresentationWidgetFactory::buildButtonPresentationWidget(
                        m_theme,
                        [holder, action, editorAtTap, shown] {
                            if (*holder)
                                EditorOptionSheets::showGroupedOptionSheet(*holder, action,
                                                                           editorAtTap, shown);
                        },
                        makePresentation<TextButtonPresentation>(grouped->button), context.reports,
                        parent);
                *holder = button;
                return button;
            }
            throw std::logic_error(("Unsupported presentation (action: " + action->typeName() +
                                    "): " + presentationText(presentation))
                                       .toStdString());
        }
        if (dynamic_cast<const ToolActionWithConfirmation *>(action.get())) {
            const auto item = presentation.as<ItemWithConfirmationPresentation>();
            if (!item)
                throw std::logic_error(
                    ("Unsupported presentation: " + presentationText(presentation)).toStdString());
            return ActionButtonPresentationWidgetFactory::buildButtonPresentationWidget(
                m_theme,
                [editorAtTap, action] {
                    if (EditorCubit *editor = editorAtTap())
                        editor->onToolActionSelected(action);
                },
                presentation, context.reports, parent);
        }
        std::function<void()> callback;
        const auto *disablable = dynamic_cast<const DisablableToolAction *>(action.get());
        if (!disablable || disablable->isAvailable())
            callback = [editorAtTap, action] {
                if (EditorCubit *editor = editorAtTap())
                    editor->onToolActionSelected(action);
            };
        return ActionButtonPresentationWidgetFactory::buildButtonPresentationWidget(
            m_theme, std::move(callback), presentation, context.reports, parent);
    }
    if (const auto creation = element.as<CreateFigureEditorLayoutElement>()) {
        std::function<void()> callback;
        const auto *idle = std::get_if<IdleFigureToolState>(&creation->figureToolState());
        if (idle && idle->canAddMoreFigures) {
            const FigureType type = creation->figureType();
            callback = [editorAtTap, type] {
                if (EditorCubit *editor = editorAtTap())
                    editor->onFigureCreateRequested(type);
            };
        }
        QWidget *button = ActionButtonPresentationWidgetFactory::buildButtonPresentationWidget(
            m_theme, std::move(callback), presentation, context.reports, parent);
        if (button->objectName().isEmpty())
            button->setObjectName(QStringLiteral("editor-create-") +
                                  figureTypeKey(creation->figureType()));
        return button;
    }
    if (const auto action = element.as<EditorActionEditorLayoutElement>()) {
        const QString key = action->key();
        QWidget *button = ActionButtonPresentationWidgetFactory::buildButtonPresentationWidget(
            m_theme,
            [editorAtTap, key] {
                if (EditorCubit *editor = editorAtTap())
                    editor->onEditorActionTriggered(key);
            },
            presentation, context.reports, parent);
        if (button->objectName().isEmpty())
            button->setObjectName(QStringLiteral("editor-action-") + key);
        return button;
    }
    throw std::logic_error("Unsupported chrome element: " +
                           layoutElementText(element).toStdString());
}

QWidget *
NonCanvasElementsWidgetsResolver::createUndoRedoWidget(const EditorChromeContext &context,
                                                       const EditorLayoutElementPtr &element,
                                                       QWidget *parent) const
{
    const bool isUndo = static_cast<bool>(element.as<UndoEditorLayoutElement>());
    if (!isUndo && !element.as<RedoEditorLayoutElement>())
        throw std::logic_error("Not an undo or redo element: " +
                               layoutElementText(element).toStdString());
    EditorUndoRedoCubit *holder = context.undoRedo ? context.undoRedo() : nullptr;
    return new ChromeUndoRedoControl(m_theme, holder, isUndo, element->presentation(),
                                     context.reports, parent);
}

QWidget *NonCanvasElementsWidgetsResolver::createActivityIndicatorWidget(
    const ActivityIndicatorEditorLayoutElementPresentation &presentation, QWidget *parent) const
{
    return new ChromeBusyBox(presentation.config.message, parent);
}

} // namespace annotation_editor
