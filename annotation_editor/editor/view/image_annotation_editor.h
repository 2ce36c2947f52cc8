#pragma once

#include "annotation_editor/common/annotation_editor_theme.h"
#include "annotation_editor/editor/coordinates_processor.h"
#include "annotation_editor/editor/editor_cubit.h"
#include "annotation_editor/editor/editor_cubit_lifecycle_callbacks.h"
#include "annotation_editor/editor/figure.h"
#include "annotation_editor/editor_actions/editor_action_config.h"

#include "kestrum_common/records/input_media.h"

#include <QImage>
#include <QSet>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QKeyEvent;
class QStackedLayout;

namespace board {
class BoardBloc;
class BoardView;
struct BoardTransformation;
} // namespace board

namespace annotation_editor {

class CommonEditorCubit;
class DefaultHandleActionToPresentationMapper;
class EditorToBoardComponentsMapper;
class HandlesDeselectionDetector;
class ImageColorTransformationCubitProvider;
class NetworkImageInputMediaInfo;
class SimpleCallbackEditorActionCubitProvider;
class UserTouchesToEditorCubitSender;

// A figure tool that works on the image editor's board: the polygon tools follow the board
// (aiming, zoom) and trace edges in the decoded image.
class ImageEditorBoardAttachedTool
{
public:
    virtual ~ImageEditorBoardAttachedTool() = default;
    // Replaces the board the tool follows (its previous subscription ends).
    virtual void attachBoardBloc(board::BoardBloc &bloc) = 0;
    virtual void attachDecodedImage(const QImage &image) = 0;
};

// The 2D editor on one network image. It loads the image (a progress indicator, then the
// editor, or an error with "Try again"), then builds once the board (grid, image, canvas
// input) and the editor with the host's tools and figures, zooms to the figure to edit and
// shows the figures through the editor-to-board mapper under the host's chrome. It adds the
// brightness and contrast action, which opens the colour controls as a bottom sheet, and
// gives hardware keys to the editor. It owns the board and the editor: closing the screen
// tells the host (disposed callback), then closes the editor, then the board.
class ImageAnnotationEditor final : public QWidget
{
    Q_OBJECT

public:
    // Builds the host's chrome as transparent siblings over the canvas inside `host`; the
    // editor is provided to `host`.
    using NonCanvasBuilder =
        std::function<void(QWidget &host, const std::vector<EditorActionConfig> &actionConfigs)>;
    // Loads the decoded image of a URL (the app's queued loader); the media's own HTTP
    // provider, with retries, when none is given.
    using ImageLoad = std::function<QCoro::Task<QImage>(const QString &url)>;

    struct Setup
    {
        kestrum::common::NetworkImageInputMedia media;
        std::function<void(const std::optional<NetworkImageInputMediaInfo> &info)>
            onImageInfoLoaded;
        FigureList nonEditableFigures;
        FigureList editableFigures;
        std::vector<EditorActionConfig> editorActionConfigs;
        EditorConfig editorConfig{SnapToPixelCoordinatesRounding{}};
        AnnotationEditorTheme theme = AnnotationEditorTheme::buildCommonAnnotationEditorTheme();
        std::shared_ptr<const DefaultHandleActionToPresentationMapper>
            handleActionPresentationMapper;
        std::optional<EditorCubitLifecycleCallbacks<CommonEditorCubit>> lifecycleCallbacks;
        NonCanvasBuilder nonCanvasBuilder;
        FigurePtr figureToEdit;
        // Handed to the editor when it is created (once, after the image has loaded).
        std::vector<FigureToolEntry> figureTools;
        // Whether the editor sees key events before the page's other listeners.
        bool keyListenerFirst = false;
        ImageLoad imageLoad;
        std::shared_ptr<EditorReportSink> reports;
    };

    explicit ImageAnnotationEditor(Setup setup, QWidget *parent = nullptr);
    ~ImageAnnotationEditor() override;

    // Absent until the image has loaded.
    [[nodiscard]] board::BoardBloc *boardBloc() const { return m_board.get(); }
    [[nodiscard]] CommonEditorCubit *editorCubit() const { return m_editor.get(); }
    [[nodiscard]] board::BoardView *boardView() const { return m_boardView; }
    [[nodiscard]] const QImage &image() const { return m_image; }

    // The host's actions followed by the brightness and contrast action.
    [[nodiscard]] std::vector<EditorActionConfig> editorActionConfigs() const;
    // The board's transformation; std::logic_error before the image has loaded or while the
    // board waits for its size.
    [[nodiscard]] board::BoardTransformation boardTransformation() const;
    // Loads the image again after a failure.
    void retryLoading();
    // Gives a key event to the editor; true when it handled it.
    bool handleKeyEvent(QKeyEvent &event);

    // Deselects handles: the screen's deselection detector on its board.
    [[nodiscard]] HandlesDeselectionDetector *deselectionDetector() const { return m_deselection; }

    // The viewport that shows a figure at about a third of the view: its rectangle scaled by
    // 3 about its centre; none without a rectangle or with an empty side.
    [[nodiscard]] static std::optional<QRectF> figureToEditViewport(const FigurePtr &figure);

Q_SIGNALS:
    // The image loaded and the editor is built.
    void editorReady();
    // Loading the image failed; the error view shows.
    void loadingFailed(const QString &error);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QCoro::Task<void> load();
    void showLoading();
    void showError(const QString &error);
    void onImageReady(QImage image);
    void createBoard();
    void createEditor();
    QWidget *createCanvas(QWidget &context);
    void attachToolsToImage();
    void installKeyFilter();
    void removeKeyFilter();

    Setup m_setup;
    QStackedLayout *m_pages = nullptr;
    ImageColorTransformationCubitProvider *m_colors = nullptr;
    SimpleCallbackEditorActionCubitProvider *m_colorAction = nullptr;
    QPointer<QWidget> m_sheet;
    QWidget *m_loadingPage = nullptr;
    QWidget *m_errorPage = nullptr;
    QWidget *m_mainPage = nullptr;
    QImage m_image;
    std::unique_ptr<board::BoardBloc> m_board;
    std::unique_ptr<CommonEditorCubit> m_editor;
    std::shared_ptr<QPointer<UserTouchesToEditorCubitSender>> m_senderLink;
    board::BoardView *m_boardView = nullptr;
    HandlesDeselectionDetector *m_deselection = nullptr;
    std::vector<ImageEditorBoardAttachedTool *> m_boardTools;
    QPointer<QObject> m_keyFilterTarget;
    QSet<int> m_pressedKeys;
    bool m_loading = false;
};

} // namespace annotation_editor
