#include "annotation_editor/editor/view/image_annotation_editor.h"

#include "annotation_editor/editor/common_editor_cubit.h"
#include "annotation_editor/editor/editor_records.h"
#include "annotation_editor/editor/widgets/colors/image_color_controls_sheet.h"
#include "annotation_editor/editor_actions/image_color_transformation_cubit_provider.h"
#include "annotation_editor/editor_actions/simple_callback_editor_action.h"
#include "annotation_editor/tools/bloc/editor_input.h"
#include "annotation_editor/tools/box/box_figures.h"
#include "annotation_editor/tools/polygon/polygon_figure.h"
#include "annotation_editor/tools/polygon/polygon_figure_with_mutable_list.h"

#include <board/bloc/board_bloc.h>
#include <kestrum_common/utils/precache_image.h>
#include <kestrum_telemetry/kestrum_telemetry_logger.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QTextEdit>
#include <QVBoxLayout>

#include <stdexcept>

namespace annotation_editor {
namespace {

std::optional<kestrum::common::DoubleRect> imageEditorFigureRect(const FigurePtr &figure)
{
    if (!figure)
        return std::nullopt;
    if (const auto *polygon = dynamic_cast<const PolygonFigure *>(figure.get()))
        return polygon->polygon().rect();
    if (const auto *box = dynamic_cast<const PolygonBasedBoxFigure *>(figure.get()))
        return box->box();
    if (const auto *lasso = dynamic_cast<const PolygonFigureWithMutableList *>(figure.get()))
        return lasso->data().rect();
    return std::nullopt;
}

// Key events are not the editor's while the user types into a text field.
bool imageEditorTextInputHasFocus()
{
    const QWidget *focus = QApplication::focusWidget();
    return focus &&
           (qobject_cast<const QLineEdit *>(focus) || qobject_cast<const QTextEdit *>(focus) ||
            qobject_cast<const QPlainTextEdit *>(focus) ||
            qobject_cast<const QAbstractSpinBox *>(focus));
}

} // namespace

ImageAnnotationEditor::ImageAnnotationEditor(Setup setup, QWidget *parent)
    : QWidget(parent), m_setup(std::move(setup))
{
    setObjectName(QStringLiteral("hv-image-annotation-editor"));
    auto *content = new QWidget;
    m_pages = new QStackedLayout(content);
    m_pages->setStackingMode(QStackedLayout::StackOne);
    m_colors = new ImageColorTransformationCubitProvider(content, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_colors);

    QPointer<ImageAnnotationEditor> self(this);
    m_colorAction = new SimpleCallbackEditorActionCubitProvider(
        *this, [](QWidget &) { return std::make_unique<TransformImageColorsEditorActionCubit>(); },
        [self] {
            if (self && (!self->m_sheet || !self->m_sheet->isVisible()))
                self->m_sheet = ImageColorControlsSheet::showAsBottomSheet(*self->m_colors);
        });

    m_loadingPage = new QWidget;
    m_loadingPage->setObjectName(QStringLiteral("hv-image-annotation-editor-loading"));
    auto *loadingLayout = new QVBoxLayout(m_loadingPage);
    auto *progress = new QProgressBar;
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setMaximumWidth(120);
    loadingLayout->addWidget(progress, 0, Qt::AlignCenter);
    m_pages->addWidget(m_loadingPage);

    m_errorPage = new QWidget;
    m_errorPage->setObjectName(QStringLiteral("hv-image-annotation-editor-error"));
    auto *errorLayout = new QVBoxLayout(m_errorPage);
    errorLayout->addStretch();
    auto *errorIcon = new QLabel(QStringLiteral("\u26A0"));
    errorIcon->setAlignment(Qt::AlignCenter);
    errorLayout->addWidget(errorIcon);
    auto *retry = new QPushButton(QStringLiteral("Try again"));
    retry->setObjectName(QStringLiteral("hv-image-annotation-editor-retry"));
    connect(retry, &QPushButton::clicked, this, &ImageAnnotationEditor::retryLoading);
    errorLayout->addWidget(retry, 0, Qt::AlignCenter);
    errorLayout->addStretch();
    m_pages->addWidget(m_errorPage);

    showLoading();
    load();
}

ImageAnnotationEditor::~ImageAnnotationEditor()
{
    removeKeyFilter();
    if (m_sheet)
        delete m_sheet.data();
    if (m_setup.lifecycleCallbacks)
        m_setup.lifecycleCallbacks->disposed(m_editor.get());
    if (m_editor)
        m_editor->close();
    if (m_board)
        m_board->close();
    // The views and input bridges refer to the editor and the board: they go first.
    delete m_mainPage;
    m_mainPage = nullptr;
    m_editor.reset();
    m_board.reset();
}

std::vector<EditorActionConfig> ImageAnnotationEditor::editorActionConfigs() const
{
    std::vector<EditorActionConfig> configs = m_setup.editorActionConfigs;
    configs.push_back(
        TransformImageColorsEditorActionCubit::buildTransformImageColorEditorActionConfig(
            m_colorAction->cubit()));
    return configs;
}

board::BoardTransformation ImageAnnotationEditor::boardTransformation() const
{
    if (!m_board)
        throw std::logic_error(
            "BoardBloc is not initialized. Cannot get board transformation before image loads.");
    const board::BoardState &state = m_board->state();
    if (const auto *transformation = board::transformationOf(state))
        return *transformation;
    throw std::logic_error("Board is not ready yet. Current state: BoardWaitingForSize");
}

std::optional<QRectF> ImageAnnotationEditor::figureToEditViewport(const FigurePtr &figure)
{
    const auto rect = imageEditorFigureRect(figure);
    if (!rect)
        return std::nullopt;
    const QPointF centre((rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2);
    const double width = rect->width() * 3;
    const double height = rect->height() * 3;
    if (!(width > 0 && height > 0))
        return std::nullopt;
    return QRectF(centre.x() - width / 2, centre.y() - height / 2, width, height);
}

void ImageAnnotationEditor::showLoading()
{
    m_pages->setCurrentWidget(m_loadingPage);
}

void ImageAnnotationEditor::showError(const QString &error)
{
    m_pages->setCurrentWidget(m_errorPage);
    Q_EMIT loadingFailed(error);
}

void ImageAnnotationEditor::retryLoading()
{
    if (m_loading || m_board)
        return;
    showLoading();
    load();
}

QCoro::Task<void> ImageAnnotationEditor::load()
{
    QPointer<ImageAnnotationEditor> self(this);
    m_loading = true;
    QImage image;
    QString error;
    try {
        if (m_setup.imageLoad)
            image = co_await m_setup.imageLoad(m_setup.media.url);
        else
            image = co_await kestrum::common::precacheAndReturnImage(m_setup.media.getProvider());
        if (image.isNull())
            error = QStringLiteral("The image could not be decoded");
    } catch (const std::exception &exception) {
        error = QString::fromUtf8(exception.what());
    }
    if (!self)
        co_return;
    m_loading = false;
    if (!error.isEmpty()) {
        kestrum::telemetry::debugPrintException(QStringLiteral("ImageAnnotationEditor: ") + error);
        showError(error);
        co_return;
    }
    try {
        onImageReady(std::move(image));
    } catch (const std::exception &exception) {
        kestrum::telemetry::debugPrintException(QStringLiteral("ImageAnnotationEditor: ") +
                                                QString::fromUtf8(exception.what()));
        showError(QString::fromUtf8(exception.what()));
    }
}

void ImageAnnotationEditor::onImageReady(QImage image)
{
    m_image = std::move(image);
    if (m_setup.onImageInfoLoaded)
        m_setup.onImageInfoLoaded(NetworkImageInputMediaInfo(m_image.width(), m_image.height()));
    if (!m_board) {
        createBoard();
        createEditor();
        m_mainPage = createCanvas(*m_pages->parentWidget());
        m_pages->addWidget(m_mainPage);
        if (isVisible())
            installKeyFilter();
    }
    attachToolsToImage();
    m_pages->setCurrentWidget(m_mainPage);
    Q_EMIT editorReady();
}

bool ImageAnnotationEditor::handleKeyEvent(QKeyEvent &event)
{
    if (!m_editor || m_editor->isClosed())
        return false;
    EditorKeyEvent keyEvent;
    keyEvent.key = event.key();
    if (event.type() == QEvent::KeyRelease) {
        if (event.isAutoRepeat())
            return false;
        m_pressedKeys.remove(event.key());
        keyEvent.kind = EditorKeyEvent::Kind::up;
    } else {
        keyEvent.kind =
            event.isAutoRepeat() ? EditorKeyEvent::Kind::repeat : EditorKeyEvent::Kind::down;
        m_pressedKeys.insert(event.key());
    }
    return m_editor->onHardwareKeyEvent(keyEvent, m_pressedKeys);
}

bool ImageAnnotationEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QWidget::eventFilter(watched, event);
    // A key event reaches the application's filters once per widget it propagates through:
    // take it at its first receiver only, the focus widget (or the window without one), and
    // only for this screen's window.
    QWidget *focus = QApplication::focusWidget();
    QObject *firstReceiver = focus ? static_cast<QObject *>(focus) : window();
    if (watched != firstReceiver || (focus && focus->window() != window()) ||
        imageEditorTextInputHasFocus())
        return QWidget::eventFilter(watched, event);
    if (handleKeyEvent(static_cast<QKeyEvent &>(*event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void ImageAnnotationEditor::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_editor)
        installKeyFilter();
}

void ImageAnnotationEditor::hideEvent(QHideEvent *event)
{
    removeKeyFilter();
    QWidget::hideEvent(event);
}

void ImageAnnotationEditor::installKeyFilter()
{
    // The application's filters see every key event of the window before its widgets do;
    // the filter installed last runs first, so a screen that goes first installs again.
    if (m_keyFilterTarget && !m_setup.keyListenerFirst)
        return;
    removeKeyFilter();
    m_keyFilterTarget = qApp;
    qApp->installEventFilter(this);
}

void ImageAnnotationEditor::removeKeyFilter()
{
    if (m_keyFilterTarget)
        m_keyFilterTarget->removeEventFilter(this);
    m_keyFilterTarget = nullptr;
    m_pressedKeys.clear();
}

} // namespace annotation_editor
