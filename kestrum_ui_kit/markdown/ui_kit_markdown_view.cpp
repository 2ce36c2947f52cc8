#include "kestrum_ui_kit/markdown/ui_kit_markdown_view.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_markdown_style_sheet.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <cmath>
#include <utility>
#include <vector>

namespace kestrum::ui_kit {

namespace {

QTextCharFormat charFormatFor(const TextStyle &style, const QColor &fallbackColor)
{
    QTextCharFormat format;
    format.setFont(style.font, QTextCharFormat::FontPropertiesAll);
    format.setFontWeight(style.weight());
    format.setFontItalic(false);
    format.setFontStrikeOut(false);
    format.setFontUnderline(false);
    format.setForeground(style.color.value_or(fallbackColor));
    return format;
}

const TextStyle &headingStyle(const UIKitMarkdownStyleSheet &sheet, int level)
{
    switch (level) {
    case 1:
        return sheet.heading1;
    case 2:
        return sheet.heading2;
    case 3:
        return sheet.heading3;
    case 4:
        return sheet.heading4;
    case 5:
        return sheet.heading5;
    default:
        return sheet.heading6;
    }
}

bool isCodeBlock(const QTextBlockFormat &format)
{
    return format.nonBreakableLines() || format.hasProperty(QTextFormat::BlockCodeFence) ||
           format.hasProperty(QTextFormat::BlockCodeLanguage);
}

void styleTables(QTextFrame *frame, const UIKitMarkdownStyleSheet &sheet)
{
    for (QTextFrame *child : frame->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(child)) {
            QTextTableFormat format = table->format();
            format.setBorder(0);
            format.setBorderStyle(QTextFrameFormat::BorderStyle_None);
            format.setCellPadding(sheet.tableCellPadding);
            format.setCellSpacing(0);
            table->setFormat(format);
        }
        styleTables(child, sheet);
    }
}

} // namespace

UIKitMarkdownView::UIKitMarkdownView(const QString &markdown, QWidget *parent)
    : QWidget(parent), m_document(std::make_unique<QTextDocument>())
{
    setObjectName(QStringLiteral("hv-markdown"));
    setMouseTracking(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_document->setDocumentMargin(0);
    setMarkdown(markdown);
}

UIKitMarkdownView::~UIKitMarkdownView() = default;

void UIKitMarkdownView::setMarkdown(const QString &markdown)
{
    m_markdown = markdown;
    rebuild();
}

void UIKitMarkdownView::setOnLinkTapped(std::function<void(const QString &)> callback)
{
    m_onLinkTapped = std::move(callback);
}

void UIKitMarkdownView::rebuild()
{
    const UIKitMarkdownStyleSheet &sheet = UIKitTheme::markdownStyleSheet();
    const QColor text = UIKitColor::getTextColor(this);
    m_document->setMarkdown(m_markdown,
                            QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub |
                                                            QTextDocument::MarkdownNoHTML));
    m_document->setDefaultFont(sheet.paragraph.font);
    m_document->setIndentWidth(sheet.listIndent);

    QTextCursor cursor(m_document.get());
    cursor.beginEditBlock();
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat blockFormat = block.blockFormat();
        const int level = blockFormat.headingLevel();
        const bool code = isCodeBlock(blockFormat);
        const bool inTable = QTextCursor(block).currentTable() != nullptr;
        const TextStyle *base = &sheet.paragraph;
        if (level > 0)
            base = &headingStyle(sheet, level);
        else if (code)
            base = &sheet.codeBlock;
        else if (inTable)
            base = &sheet.tableBody;
        else if (block.textList())
            base = &sheet.listItem;

        blockFormat.setAlignment(Qt::AlignLeading);
        blockFormat.setTopMargin(0);
        if (level > 0)
            blockFormat.setBottomMargin(level <= 3 ? sheet.heading1To3SpaceBelow : 0);
        else if (inTable)
            blockFormat.setBottomMargin(0);
        else if (block.textList()) {
            const QTextBlock next = block.next();
            const bool lastOfList = !next.isValid() || next.textList() != block.textList();
            blockFormat.setBottomMargin(lastOfList ? sheet.blockSpacing : 0);
        } else {
            blockFormat.setBottomMargin(sheet.paragraphSpaceBelow);
        }
        if (code) {
            blockFormat.setBackground(sheet.codeBlockFill);
            blockFormat.setLeftMargin(sheet.codeBlockPadding);
            blockFormat.setRightMargin(sheet.codeBlockPadding);
        }
        if (blockFormat.hasProperty(QTextFormat::BlockQuoteLevel)) {
            blockFormat.setLeftMargin(sheet.blockquotePadding);
            blockFormat.setRightMargin(sheet.blockquotePadding);
            blockFormat.setBackground(sheet.blockquoteFill);
        }
        if (blockFormat.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
            blockFormat.setForeground(sheet.horizontalRule);
        QTextCursor blockCursor(block);
        blockCursor.setBlockFormat(blockFormat);

        // Character runs: links and inline code keep their role, everything else takes the
        // block's style (so emphasis, strong and strike-through draw as plain body text).
        // Formats are gathered first: applying one merges or splits the fragments.
        std::vector<std::pair<std::pair<int, int>, QTextCharFormat>> runs;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat old = fragment.charFormat();
            if (old.isImageFormat())
                continue;
            QTextCharFormat format;
            if (old.isAnchor()) {
                format = charFormatFor(sheet.link, text);
                format.setFontUnderline(sheet.linkUnderlined);
                format.setAnchor(true);
                format.setAnchorHref(old.anchorHref());
            } else if (!code && old.fontFixedPitch()) {
                format = charFormatFor(sheet.inlineCode, text);
                format.setFontFixedPitch(true);
            } else {
                format = charFormatFor(*base, text);
            }
            runs.push_back({{fragment.position(), fragment.length()}, format});
        }
        for (const auto &[range, format] : runs) {
            QTextCursor run(m_document.get());
            run.setPosition(range.first);
            run.setPosition(range.first + range.second, QTextCursor::KeepAnchor);
            run.setCharFormat(format);
        }
    }
    cursor.endEditBlock();
    styleTables(m_document->rootFrame(), sheet);
    m_document->setTextWidth(width() > 0 ? width() : -1);
    updateGeometry();
    update();
}

int UIKitMarkdownView::heightForWidth(int width) const
{
    std::unique_ptr<QTextDocument> probe(m_document->clone());
    probe->setTextWidth(width);
    return int(std::ceil(probe->size().height()));
}

QSize UIKitMarkdownView::sizeHint() const
{
    const int width = this->width() > 0 ? this->width() : 400;
    return QSize(width, heightForWidth(width));
}

QString UIKitMarkdownView::linkAt(QPoint point) const
{
    return m_document->documentLayout()->anchorAt(point);
}

void UIKitMarkdownView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, UIKitColor::getTextColor(this));
    m_document->documentLayout()->draw(&painter, context);
}

void UIKitMarkdownView::resizeEvent(QResizeEvent *event)
{
    m_document->setTextWidth(width());
    QWidget::resizeEvent(event);
}

void UIKitMarkdownView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        rebuild();
    QWidget::changeEvent(event);
}

void UIKitMarkdownView::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(linkAt(event->position().toPoint()).isEmpty() ? Qt::ArrowCursor
                                                            : Qt::PointingHandCursor);
    QWidget::mouseMoveEvent(event);
}

void UIKitMarkdownView::mouseReleaseEvent(QMouseEvent *event)
{
    const QString href = linkAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && !href.isEmpty() && m_onLinkTapped) {
        m_onLinkTapped(href);
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace kestrum::ui_kit
