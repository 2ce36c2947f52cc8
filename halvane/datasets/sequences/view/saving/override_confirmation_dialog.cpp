#include "halvane/datasets/sequences/view/saving/override_confirmation_dialog.h"

#include "halvane/datasets/sequences/data/overwrite_points_suppression_repository.h"

#include <kestrum_ui_kit/buttons/ui_kit_button.h>
#include <kestrum_ui_kit/dialogs/ks_dialog.h>
#include <kestrum_ui_kit/inputs/ks_dropdown.h>
#include <kestrum_ui_kit/theme/ui_kit_theme.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>
#include <optional>

namespace halvane::sequences {

namespace {

QString overwriteSuppressionLabel(OverwritePointsSuppressionDuration duration)
{
    using D = OverwritePointsSuppressionDuration;
    switch (duration) {
    case D::thirtyMinutes:
        return QStringLiteral("30 minutes");
    case D::oneHour:
        return QStringLiteral("1 hour");
    case D::twoHours:
        return QStringLiteral("2 hours");
    case D::fourHours:
        return QStringLiteral("4 hours");
    case D::eightHours:
        return QStringLiteral("8 hours");
    case D::never:
        return QStringLiteral("Always");
    }
    return {};
}

// The dialog's answer and the chosen duration, shared by its buttons and its close callback.
struct OverrideDialogChoice
{
    std::optional<OverwritePointsSuppressionDuration> duration;
    std::optional<OverrideDecision> decision;
};

constexpr int kOverrideButtonWidth = 120;
constexpr int kOffSuppressionValue = -1;
constexpr int kOverrideDropdownWidth = 140;

kestrum::ui_kit::KsDropdown *
makeOverrideSuppressionDropdown(const std::shared_ptr<OverrideDialogChoice> &choice,
                                std::function<void()> rebuild)
{
    using namespace kestrum::ui_kit;
    KsDropdownOptions options;
    options.hint = QStringLiteral("Off");
    options.size = KsDropdownSize::sm;
    options.items.push_back({kOffSuppressionValue, QStringLiteral("Off")});
    for (const auto duration : allOverwritePointsSuppressionDurations())
        options.items.push_back({static_cast<int>(duration), overwriteSuppressionLabel(duration)});
    options.value = choice->duration ? static_cast<int>(*choice->duration) : kOffSuppressionValue;
    options.onChanged = [choice, rebuild = std::move(rebuild)](const QVariant &value) {
        const int picked = value.toInt();
        if (picked == kOffSuppressionValue)
            choice->duration.reset();
        else
            choice->duration = static_cast<OverwritePointsSuppressionDuration>(picked);
        rebuild();
    };
    auto *dropdown = new KsDropdown(options);
    dropdown->setMinimumWidth(kOverrideDropdownWidth);
    dropdown->setObjectName(QStringLiteral("hv-sequence-viewer-overwrite-suppression-dropdown"));
    return dropdown;
}

} // namespace

QString overrideConfirmationMessage(int assignedPointCount)
{
    const bool one = assignedPointCount == 1;
    return QString::number(assignedPointCount) + QLatin1Char(' ') +
           (one ? QStringLiteral("point") : QStringLiteral("points")) +
           QStringLiteral(" in your selection ") +
           (one ? QStringLiteral("is") : QStringLiteral("are")) +
           QStringLiteral(" already assigned to other categories. Do you want to reassign ") +
           (one ? QStringLiteral("it") : QStringLiteral("them")) + QStringLiteral("?");
}

kestrum::ui_kit::KsDialogRoute *
showOverrideConfirmationDialog(const QWidget *context, int assignedPointCount,
                               const QString &sequenceUid,
                               OverwritePointsSuppressionRepository &suppression,
                               std::function<void(OverrideDecision)> onDecision)
{
    using namespace kestrum::ui_kit;
    if (suppression.isSuppressed(sequenceUid)) {
        onDecision(OverrideDecision::reassignAll);
        return nullptr;
    }
    auto choice = std::make_shared<OverrideDialogChoice>();
    auto *route = showKsDialog(
        [choice, assignedPointCount](KsDialogRoute &route) -> QWidget * {
            QPointer<KsDialogRoute> guard(&route);
            auto *body = new QWidget;
            auto *layout = new QVBoxLayout(body);
            layout->setContentsMargins(16, 16, 16, 16);
            auto *title = new QLabel(QStringLiteral("Points already assigned"), body);
            title->setFont(UIKitTheme::ksHeading5().font);
            layout->addWidget(title);
            auto *message = new QLabel(overrideConfirmationMessage(assignedPointCount), body);
            message->setWordWrap(true);
            message->setObjectName(QStringLiteral("hv-sequence-viewer-overwrite-message"));
            layout->addWidget(message);
            auto *suppressRow = new QHBoxLayout;
            auto *suppressLabel = new QLabel(
                QStringLiteral("Don't ask again for this sequence (always reassign)"), body);
            suppressLabel->setWordWrap(true);
            suppressRow->addWidget(suppressLabel, 1);
            auto rebuild = std::make_shared<std::function<void()>>();
            QPointer<QWidget> bodyGuard(body);
            *rebuild = [choice, suppressRow, bodyGuard, weak = std::weak_ptr(rebuild)] {
                if (!bodyGuard)
                    return;
                auto *old = bodyGuard->findChild<KsDropdown *>(
                    QStringLiteral("hv-sequence-viewer-overwrite-suppression-dropdown"));
                auto *dropdown = makeOverrideSuppressionDropdown(choice, [weak] {
                    if (auto again = weak.lock())
                        (*again)();
                });
                dropdown->setParent(bodyGuard);
                if (old) {
                    suppressRow->replaceWidget(old, dropdown);
                    old->hide();
                    old->setObjectName(QString());
                    old->deleteLater();
                } else {
                    suppressRow->addWidget(dropdown);
                }
            };
            (*rebuild)();
            // The dropdown keeps no value: a pick replaces it. The connection holds the rebuild
            // function for as long as the dialog body lives.
            QObject::connect(body, &QObject::destroyed, body, [rebuild] {});
            layout->addLayout(suppressRow);
            auto *buttons = new QHBoxLayout;
            buttons->addStretch(1);
            const auto answer = [choice, guard](OverrideDecision decision) {
                choice->decision = decision;
                if (guard)
                    guard->close();
            };
            UIKitButtonOptions skip;
            skip.text = QStringLiteral("Skip assigned");
            skip.style = UIKitButtonStyle::secondary;
            skip.width = kOverrideButtonWidth;
            skip.fitContent = false;
            skip.onPressed = [answer] { answer(OverrideDecision::skipAssigned); };
            auto *skipButton = new UIKitButton(skip, body);
            skipButton->setObjectName(QStringLiteral("hv-sequence-viewer-overwrite-skip-assigned"));
            UIKitButtonOptions reassign;
            reassign.text = QStringLiteral("Reassign all");
            reassign.style = UIKitButtonStyle::primary;
            reassign.width = kOverrideButtonWidth;
            reassign.fitContent = false;
            reassign.onPressed = [answer] { answer(OverrideDecision::reassignAll); };
            auto *reassignButton = new UIKitButton(reassign, body);
            reassignButton->setObjectName(
                QStringLiteral("hv-sequence-viewer-overwrite-reassign-all"));
            buttons->addWidget(skipButton);
            buttons->addWidget(reassignButton);
            layout->addLayout(buttons);
            return body;
        },
        context, KsDialogSize::md);
    if (!route) {
        onDecision(OverrideDecision::cancel);
        return nullptr;
    }
    route->onClosed([choice, &suppression, sequenceUid,
                     onDecision = std::move(onDecision)](const std::optional<QVariant> &) {
        const OverrideDecision decision = choice->decision.value_or(OverrideDecision::cancel);
        if (decision == OverrideDecision::reassignAll && choice->duration)
            suppression.suppress(sequenceUid, *choice->duration);
        onDecision(decision);
    });
    return route;
}

} // namespace halvane::sequences
