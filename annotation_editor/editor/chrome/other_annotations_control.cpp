#include "annotation_editor/editor/chrome/other_annotations_control.h"

#include "annotation_editor/common/figure_attributes.h"
#include "annotation_editor/editor/chrome/editor_chrome_glyphs.h"
#include "annotation_editor/editor/chrome/editor_chrome_modals.h"
#include "annotation_editor/editor/editor_cubit.h"
#include "annotation_editor/editor/widgets/editor_action_buttons.h"

#include "kestrum_ui_kit/dialogs/ks_dialog.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace annotation_editor {

namespace {

constexpr int kOtherMenuMinWidth = 240;
constexpr int kOtherSliderSteps = 1000;

struct OtherTypeLook
{
    const char *typeName;
    const char *displayName;
    char32_t glyph;
};

constexpr OtherTypeLook kOtherTypeLooks[] = {
    {"PolygonFigure", "Polygon", chrome_glyphs::kPolygonType},
    {"PolygonBasedBoxFigure", "Box", chrome_glyphs::kBoxType},
    {"BoxFigure", "Box", chrome_glyphs::kBoxType},
    {"V2ImageSegmentationFigure", "Object Mask", chrome_glyphs::kObjectMaskType},
    {"ImageSegmentationFigure", "Image Segmentation", chrome_glyphs::kImageSegmentationType},
    {"LineFigure", "Line", chrome_glyphs::kLineType},
};

void addOtherType(std::vector<FigureType> &types, FigureType type)
{
    if (std::find(types.begin(), types.end(), type) == types.end())
        types.push_back(type);
}

// A tappable row: check column 18, gap 8, glyph 14, gap 8, text; 16 x 8 padding.
class OtherAnnotationsRow final : public QWidget
{
public:
    OtherAnnotationsRow(QString text, char32_t glyph, bool hasCheckColumn, bool checked,
                        bool dimmed, std::function<void()> onTap, QWidget *parent)
        : QWidget(parent), m_text(std::move(text)), m_glyph(glyph), m_hasCheck(hasCheckColumn),
          m_checked(checked), m_dimmed(dimmed), m_onTap(std::move(onTap))
    {
        setFixedHeight(36);
        setCursor(Qt::PointingHandCursor);
    }
    [[nodiscard]] bool isChecked() const { return m_checked; }
    [[nodiscard]] const QString &text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const bool dark = kestrum::ui_kit::UIKitTheme::isDarkMode(this);
        const auto theme = dark ? kestrum::ui_kit::UIKitTheme::getDarkTheme()
                                : kestrum::ui_kit::UIKitTheme::getLightTheme();
        const QColor secondary = dark ? QColor::fromRgba(0xFFB8BABF) : QColor::fromRgba(0xFF676B73);
        const QColor color = m_dimmed ? secondary : theme.textColor;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        double x = 16;
        const double centreY = height() / 2.0;
        if (m_hasCheck) {
            if (m_checked)
                editorKitIcon(EditorIcon{chrome_glyphs::kCheck})
                    .paint(painter, QRectF(x, centreY - 9, 18, 18), 14, color);
            x += 18 + 8;
        }
        editorKitIcon(EditorIcon{m_glyph})
            .paint(painter, QRectF(x, centreY - 7, 14, 14), 14, color);
        x += 14 + 8;
        painter.setFont(kestrum::ui_kit::UIKitTheme::ksBodySmall().font);
        painter.setPen(color);
        painter.drawText(QRectF(x, 0, width() - x - 16, height()), Qt::AlignLeft | Qt::AlignVCenter,
                         m_text);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    QString m_text;
    char32_t m_glyph;
    bool m_hasCheck;
    bool m_checked;
    bool m_dimmed;
    std::function<void()> m_onTap;
};

// The menu's content, rebuilt from every editor state.
class OtherAnnotationsMenu final : public QFrame
{
public:
    OtherAnnotationsMenu(EditorCubit &editor, QWidget *parent = nullptr)
        : QFrame(parent), m_editor(&editor)
    {
        setObjectName(QStringLiteral("other-annotations-menu"));
        setFrameShape(QFrame::StyledPanel);
        setAutoFillBackground(true);
        setMinimumWidth(kOtherMenuMinWidth);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 8);
        column->setSpacing(0);
        auto *title = new QLabel(QStringLiteral("Other annotations visibility"), this);
        title->setFont(kestrum::ui_kit::UIKitTheme::ksBodySmall().font);
        title->setContentsMargins(16, 8, 16, 0);
        column->addWidget(title);
        m_slider = new QSlider(Qt::Horizontal, this);
        m_slider->setObjectName(QStringLiteral("other-annotations-opacity"));
        m_slider->setRange(0, kOtherSliderSteps);
        column->addWidget(m_slider);
        m_rows = new QWidget(this);
        auto *rows = new QVBoxLayout(m_rows);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(0);
        column->addWidget(m_rows);
        connect(m_slider, &QSlider::valueChanged, this, [this](int value) {
            if (m_editor && !m_updating)
                m_editor->changeNonSelectedFiguresOpacity(double(value) / kOtherSliderSteps);
        });
        render(editor.state());
        editor.listen(this, [this](const EditorCubitState &state) { render(state); });
    }

private:
    void render(const EditorCubitState &state)
    {
        const auto &corrections = state.nonSelectedStateCorrections;
        m_updating = true;
        m_slider->setValue(
            int(std::lround(corrections.extraOpacityModifier() * kOtherSliderSteps)));
        m_updating = false;
        auto *rows = m_rows->layout();
        while (QLayoutItem *item = rows->takeAt(0)) {
            if (item->widget())
                item->widget()->deleteLater();
            delete item;
        }
        const auto typeRows = otherAnnotationsTypeRows(state);
        if (typeRows.empty())
            return;
        const bool allHidden =
            std::all_of(typeRows.begin(), typeRows.end(),
                        [](const OtherAnnotationsTypeRow &row) { return !row.shown; });
        std::set<FigureType> types;
        for (const auto &row : typeRows)
            types.insert(row.figureType);
        QPointer<EditorCubit> editor = m_editor;
        const auto addDivider = [&] {
            auto *line = new QFrame(m_rows);
            line->setFrameShape(QFrame::HLine);
            line->setFixedHeight(1);
            rows->addWidget(line);
        };
        addDivider();
        auto *all = new OtherAnnotationsRow(
            allHidden ? QStringLiteral("Show all") : QStringLiteral("Hide all"),
            allHidden ? chrome_glyphs::kEye : chrome_glyphs::kEyeSlash, false, false, false,
            [editor, types, allHidden] {
                if (editor)
                    editor->setNonSelectedFigureTypesVisible(types, allHidden);
            },
            m_rows);
        all->setObjectName(QStringLiteral("other-annotations-all"));
        rows->addWidget(all);
        addDivider();
        for (const auto &row : typeRows) {
            const FigureType type = row.figureType;
            auto *typeRow = new OtherAnnotationsRow(
                row.displayName, row.glyph, true, row.shown, !row.shown,
                [editor, type] {
                    if (editor)
                        editor->toggleNonSelectedFigureTypeVisibility(type);
                },
                m_rows);
            typeRow->setObjectName(QStringLiteral("other-annotations-type-") + figureTypeKey(type));
            rows->addWidget(typeRow);
        }
        if (isVisible())
            resize(width(), sizeHint().height());
    }

    QPointer<EditorCubit> m_editor;
    QSlider *m_slider = nullptr;
    QWidget *m_rows = nullptr;
    bool m_updating = false;
};

} // namespace

std::vector<FigureType> otherAnnotationFigureTypes(const EditorCubitState &state)
{
    std::vector<FigureType> types;
    const FigurePtr edited =
        state.activeFigureToolState ? state.activeFigureToolState->figure : FigurePtr();
    for (const auto &figure : state.figures) {
        if (figure && !(edited && figure->uid() == edited->uid()))
            addOtherType(types, figure->figureType());
    }
    for (const auto &figure : state.nonEditableFigures) {
        if (!figure)
            continue;
        const auto *withAttributes = dynamic_cast<const FigureWithAttributes *>(figure.get());
        if (!withAttributes ||
            !withAttributes->figureAttributes().ignoresNonSelectedStateCorrections)
            addOtherType(types, figure->figureType());
    }
    return types;
}

std::vector<OtherAnnotationsTypeRow> otherAnnotationsTypeRows(const EditorCubitState &state)
{
    std::vector<OtherAnnotationsTypeRow> rows;
    for (const FigureType type : otherAnnotationFigureTypes(state)) {
        const QString name = figureTypeKey(type);
        OtherAnnotationsTypeRow row{type, name, chrome_glyphs::kOtherType,
                                    state.nonSelectedStateCorrections.isFigureTypeVisible(type)};
        for (const auto &look : kOtherTypeLooks) {
            if (name == QLatin1String(look.typeName)) {
                row.displayName = QString::fromLatin1(look.displayName);
                row.glyph = look.glyph;
            }
        }
        rows.push_back(row);
    }
    return rows;
}

OtherAnnotationsControl::OtherAnnotationsControl(EditorCubit &editor,
                                                 const AnnotationEditorTheme &theme,
                                                 QWidget *parent)
    : QWidget(parent), m_editor(&editor)
{
    setObjectName(QStringLiteral("other-annotations-control"));
    setFixedSize(48, 48);
    IconButtonPresentation presentation(EditorIcon{chrome_glyphs::kOtherAnnotations});
    presentation.iconColor = QColor(Qt::white);
    presentation.tooltip =
        EditorLayoutElementTooltipInfo{QStringLiteral("Other annotations controls")};
    QPointer<OtherAnnotationsControl> self(this);
    m_face =
        new IconActionButton(ActionButtonOptions{[self] {
                                                     if (self)
                                                         self->openMenu();
                                                 },
                                                 theme.actionButtonsTheme, theme.touchFeedback},
                             presentation, this);
    m_face->setGeometry(0, 0, 48, 48);
}

void OtherAnnotationsControl::openMenu()
{
    if (m_route || !m_editor)
        return;
    QPointer<EditorCubit> editor = m_editor;
    const QPoint anchor = mapTo(window(), QPoint(width() + 8, 0));
    m_route = showEditorChromeLayer(
        this,
        [editor](kestrum::ui_kit::KsDialogRoute &) -> QWidget * {
            return editor ? new OtherAnnotationsMenu(*editor) : new QWidget;
        },
        [anchor](const QSize &, const QWidget &box) {
            return QRect(anchor, QSize(std::max(kOtherMenuMinWidth, box.sizeHint().width()),
                                       box.sizeHint().height()));
        });
}

QWidget *OtherAnnotationsControl::menu() const
{
    return m_route
               ? m_route->content()->findChild<QWidget *>(QStringLiteral("other-annotations-menu"))
               : nullptr;
}

} // namespace annotation_editor
