#pragma once

#include "kestrum_ui_kit/theme/ui_kit_text_style.h"

#include <QColor>

namespace kestrum::ui_kit {

// Styles of the markdown view of learning content. Spacing values are logical pixels.
struct UIKitMarkdownStyleSheet
{
    TextStyle link;
    bool linkUnderlined = true;
    TextStyle paragraph, listItem, preformatted;
    double paragraphSpaceBelow = 16;
    TextStyle inlineCode;
    TextStyle heading1, heading2, heading3, heading4, heading5, heading6;
    double heading1To3SpaceBelow = 16;
    TextStyle emphasis, strong, strikeThrough, blockquoteText, imageText, checkbox;
    double blockSpacing = 16, listIndent = 32;
    TextStyle listBullet;
    double listBulletSpaceBelow = 16;
    TextStyle tableHead, tableBody;
    double tableCellPadding = 16;
    bool tableBorders = false, tableCellsVerticallyCentred = true;
    double blockquotePadding = 16, blockquoteRadius = 4;
    QColor blockquoteFill, blockquoteBorder;
    TextStyle codeBlock;
    double codeBlockPadding = 16;
    QColor codeBlockFill;
    QColor horizontalRule;
};

} // namespace kestrum::ui_kit
