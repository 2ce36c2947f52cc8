#include "halvane/datasets/sequences/validation/polyline_colour_violation_dialog.h"

#include <kestrum_ui_kit/buttons/ui_kit_button.h>
#include <kestrum_ui_kit/colors/ui_kit_color.h>
#include <kestrum_ui_kit/dialogs/ks_dialog.h>
#include <kestrum_ui_kit/icons/ui_kit_icon.h>
#include <kestrum_ui_kit/theme/ui_kit_theme.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

namespace halvane::sequences {

namespace {

constexpr char32_t kLaneViolationGlyph = 0xF06A; // circle-exclamation
constexpr int kLaneViolationListMaxHeight = 200;
constexpr int kLaneViolationContentWidth = 328;

QLabel *laneViolationLabel(const QString &text, const char *key, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(key));
    label->setWordWrap(true);
    label->setFont(kestrum::ui_kit::UIKitTheme::ksBodyRegular().font);
    return label;
}

} // namespace

kestrum::ui_kit::KsDialogRoute *
showPolylineColourViolationDialog(const QWidget *context,
                                  const std::vector<PolylineValidationViolation> &violations)
{
    using namespace kestrum::ui_kit;
    KsDialogOptions options;
    options.barrierDismissible = false;
    const bool several = violations.size() > 1;
    QStringList lines;
    for (const auto &violation : violations)
        lines.push_back(QStringLiteral("• Lane ") + violation.shortId() + QStringLiteral(" — ") +
                        violation.dialogMessage());
    return showKsDialog(
        [several, lines](KsDialogRoute &route) -> QWidget * {
            QPointer<KsDialogRoute> guard(&route);
            auto *body = new QWidget;
            body->setObjectName(
                QStringLiteral("hv-datasets-sequences-polyline-colour-violation-dialog"));
            auto *layout = new QVBoxLayout(body);
            layout->setContentsMargins(16, 16, 16, 8);
            layout->setSpacing(12);
            auto *header = new QHBoxLayout;
            const UIKitIcon glyph{UIKitIconFace::solid, kLaneViolationGlyph};
            auto *icon = new QLabel(glyph.text(), body);
            icon->setFont(glyph.font(20));
            QPalette iconPalette = icon->palette();
            iconPalette.setColor(QPalette::WindowText, UIKitColor::getDanger1(body));
            icon->setPalette(iconPalette);
            header->addWidget(icon);
            auto *title = new QLabel(QStringLiteral("Lane classification incomplete"), body);
            title->setObjectName(
                QStringLiteral("hv-datasets-sequences-polyline-colour-violation-title"));
            title->setFont(UIKitTheme::ksHeading5().font);
            header->addWidget(title, 1);
            layout->addLayout(header);
            layout->addWidget(laneViolationLabel(
                QStringLiteral("The following lane") +
                    (several ? QStringLiteral("s need") : QStringLiteral(" needs")) +
                    QStringLiteral(" to be fixed before you can submit:"),
                "hv-datasets-sequences-polyline-colour-violation-lead", body));
            auto *list =
                laneViolationLabel(lines.join(QLatin1Char('\n')),
                                   "hv-datasets-sequences-polyline-colour-violation-list", nullptr);
            auto *scroll = new QScrollArea(body);
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setWidgetResizable(true);
            // The list sits on the dialog's own surface.
            scroll->viewport()->setAutoFillBackground(false);
            scroll->setWidget(list);
            scroll->setMaximumHeight(kLaneViolationListMaxHeight);
            scroll->setMinimumHeight(std::min(kLaneViolationListMaxHeight,
                                              list->heightForWidth(kLaneViolationContentWidth)));
            layout->addWidget(scroll);
            layout->addWidget(laneViolationLabel(
                QStringLiteral("Go back and fix the lane") +
                    (several ? QStringLiteral("s") : QString()) +
                    QStringLiteral(", then submit again."),
                "hv-datasets-sequences-polyline-colour-violation-closing", body));
            UIKitButtonOptions back;
            back.text = QStringLiteral("Go back");
            back.style = UIKitButtonStyle::ghost;
            back.onPressed = [guard] {
                if (guard)
                    guard->close();
            };
            auto *backButton = new UIKitButton(back, body);
            backButton->setObjectName(QStringLiteral(
                "hv-datasets-sequences-polyline-colour-violation-dialog-go-back-button"));
            layout->addWidget(backButton, 0, Qt::AlignRight);
            return body;
        },
        context, KsDialogSize::sm, options);
}

} // namespace halvane::sequences
