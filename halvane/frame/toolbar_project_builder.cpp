#include "halvane/frame/toolbar_project_builder.h"
#include "halvane/frame/rebuilding_view.h"
#include "halvane/i18n/texts_for.h"

#include "halvane/common/widgets/toolbar/toolbar_center_cubits.h"
#include "halvane/common/widgets/toolbar/toolbar_right_project_builder_cubit.h"
#include "halvane/frame/access_gates.h"
#include "halvane/frame/owner_avatar.h"
#include "halvane/i18n/s.h"
#include "halvane/routing/route_paths.h"

#include "kestrum_ui_kit/buttons/ui_kit_push_button.h"
#include "kestrum_ui_kit/buttons/ui_kit_web_text_button.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"
#include "kestrum_ui_kit/status/ui_kit_web_status_indicator.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <utility>

namespace halvane::frame {

using namespace kestrum::ui_kit;

namespace {

QWidget *pillButton(const QString &key, const QString &label, double width,
                    std::function<void()> onPressed, QWidget *parent)
{
    PushButtonStyle style;
    style.color = QColor(0xFF, 0x5C, 0x00);
    style.width = width;
    style.height = 48;
    style.borderRadius = 9999;
    PushButtonContent content;
    content.text = label;
    content.textStyle = UIKitTheme::ksButton();
    content.color = Qt::white;
    auto *button = new UIKitPushButton(parent, style, content);
    button->setObjectName(key);
    button->setOnPressed(std::move(onPressed));
    auto *holder = new QWidget(parent);
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 8, 8, 8);
    layout->addWidget(button);
    return holder;
}

} // namespace

UIKitStatus ToolbarCenterProjectBuilder::statusFromWord(const QString &word)
{
    // The service's project statuses (both spellings of pending approval) and "draft".
    static const std::pair<QLatin1String, UIKitStatus> kWords[] = {
        {QLatin1String("active"), UIKitStatus::active},
        {QLatin1String("pending-approval"), UIKitStatus::pendingApproval},
        {QLatin1String("pendingApproval"), UIKitStatus::pendingApproval},
        {QLatin1String("paused"), UIKitStatus::paused},
        {QLatin1String("canceled"), UIKitStatus::canceled},
        {QLatin1String("archived"), UIKitStatus::archived},
        {QLatin1String("completed"), UIKitStatus::complete},
        {QLatin1String("draft"), UIKitStatus::draft},
    };
    for (const auto &[text, status] : kWords)
        if (word == text)
            return status;
    return UIKitStatus::active;
}

ToolbarCenterProjectBuilder::ToolbarCenterProjectBuilder(const FrameEnvironment &env,
                                                         ProfilePath owner,
                                                         ToolbarCenterProjectCubit *cubit,
                                                         kestrum::core::Clock &clock,
                                                         QWidget *parent)
    : QWidget(parent), m_env(env), m_owner(std::move(owner)), m_cubit(cubit),
      m_debouncer(clock, kTitleDebounce), m_row(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("hv-common-project-builder-center"));
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    rebuild();
    if (m_cubit)
        m_cubit->listen(this, [this](const ToolbarCenterProjectState &) { rebuild(); });
}

ToolbarCenterProjectBuilder::~ToolbarCenterProjectBuilder()
{
    m_debouncer.cancel();
}

void ToolbarCenterProjectBuilder::applyValidity(bool valid)
{
    if (!m_field)
        return;
    m_field->setProperty("titleValid", valid);
    // A line edit's border has no palette role; its colour comes from the theme.
    const QString border = valid ? QStringLiteral("transparent")
                                 : kestrum::ui_kit::UIKitColor::getDanger1(m_field).name();
    m_field->setStyleSheet(
        QStringLiteral(
            "QLineEdit { border: 1px solid %1; background: transparent; padding: 0 8px; }")
            .arg(border));
}

void ToolbarCenterProjectBuilder::rebuild()
{
    rebuildContent();
    showLayoutWidgets(m_row);
}

void ToolbarCenterProjectBuilder::rebuildContent()
{
    const auto *inited =
        m_cubit ? std::get_if<ToolbarCenterProjectInited>(&m_cubit->state()) : nullptr;
    if (!inited) {
        clearLayoutWidgets(m_row);
        m_field = nullptr;
        m_status = UIKitStatus::none;
        return;
    }
    // The title field survives the states it publishes itself: only its border follows.
    if (m_field && !inited->viewOnly) {
        applyValidity(inited->isTitleValid);
        const UIKitStatus status =
            inited->status ? statusFromWord(*inited->status)
                           : (inited->isDraft ? UIKitStatus::draft : UIKitStatus::active);
        if (status == m_status)
            return;
    }
    clearLayoutWidgets(m_row);
    m_field = nullptr;
    m_status = inited->status ? statusFromWord(*inited->status)
                              : (inited->isDraft ? UIKitStatus::draft : UIKitStatus::active);
    const bool dark = UIKitTheme::isDarkMode(this);
    auto *lead = new QWidget(this);
    lead->setFixedWidth(300);
    auto *leadRow = new QHBoxLayout(lead);
    leadRow->setContentsMargins(0, 0, 0, 0);
    leadRow->setSpacing(0);
    leadRow->addStretch(1);
    StatusIndicatorOptions statusOptions;
    statusOptions.status = m_status;
    statusOptions.size = 12.8;
    auto *indicator = new UIKitWebStatusIndicator(statusOptions, lead);
    indicator->setObjectName(QStringLiteral("hv-common-project-status"));
    leadRow->addWidget(indicator);
    leadRow->addSpacing(16);
    const FrameEnvironment env = m_env;
    const ProfilePath owner = m_owner;
    leadRow->addWidget(new OwnerAvatar(
        owner.handle(),
        [env, owner] {
            if (env.go)
                env.go(makeRoutePath<ProfilePath>(owner.handle()));
        },
        std::nullopt, lead));
    leadRow->addSpacing(16);
    UIKitWebTextButtonOptions linkOptions;
    linkOptions.text = QStringLiteral("Projects");
    linkOptions.style = UIKitTheme::ksBodyRegular().withWeight(300).withColor(
        dark ? QColor(0xF2, 0xE8, 0xDE) : QColor(0x9B, 0x9B, 0x9B));
    linkOptions.onPressed = [env, owner] {
        if (env.go)
            env.go(makeRoutePath<ProjectsPath>(owner));
    };
    auto *projects = new UIKitWebTextButton(linkOptions, lead);
    projects->setObjectName(QStringLiteral("hv-common-project-projects-link"));
    leadRow->addWidget(projects);
    auto *slash = new QLabel(QStringLiteral(" / "), lead);
    slash->setFont(UIKitTheme::ksBodyRegular().withWeight(300).font);
    leadRow->addWidget(slash);
    m_row->addWidget(lead);

    if (inited->viewOnly) {
        auto *name = new QLabel(inited->name, this);
        name->setObjectName(QStringLiteral("hv-common-project-name"));
        name->setTextFormat(Qt::PlainText); // a user-chosen project name
        name->setFont(UIKitTheme::ksBodyRegular().withWeight(500).font);
        m_row->addWidget(name);
        return;
    }
    m_field = new QLineEdit(inited->name, this);
    m_field->setObjectName(QStringLiteral("hv-common-project-title"));
    m_field->setFixedSize(300, 35);
    m_field->setPlaceholderText(QStringLiteral("Enter a title"));
    m_field->setFont(UIKitTheme::ksBodyRegular().withWeight(500).font);
    applyValidity(inited->isTitleValid);
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_debouncer.call([this, text] {
            if (m_cubit)
                m_cubit->setTitle(text, ToolbarCenterProjectCubit::isValidTitle(text));
        });
    });
    m_row->addWidget(m_field);
}

ToolbarRightProjectBuilder::ToolbarRightProjectBuilder(const FrameEnvironment &env,
                                                       std::function<void()> onPublish,
                                                       std::function<void()> onPriceEstimate,
                                                       StateSource state, QWidget *parent)
    : QWidget(parent), m_env(env), m_onPublish(std::move(onPublish)),
      m_onPriceEstimate(std::move(onPriceEstimate)), m_state(std::move(state)),
      m_row(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("hv-common-project-builder-right"));
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    refresh();
}

bool ToolbarRightProjectBuilder::publishEnabled(const ToolbarRightProjectBuilderState &state)
{
    return state.enabledPublish && !state.publishing && !state.saving;
}

std::optional<QString>
ToolbarRightProjectBuilder::saveLabel(const QWidget *context,
                                      const ToolbarRightProjectBuilderState &s)
{
    const S texts = textsFor(context);
    if (s.saving)
        return texts.projectSaving();
    if (s.publishing)
        return texts.projectPublishing();
    if (!s.lastSaveTime)
        return std::nullopt;
    return texts.projectSaved();
}

void ToolbarRightProjectBuilder::refresh()
{
    clearLayoutWidgets(m_row);
    if (m_onPriceEstimate) {
        const std::function<void()> estimate = m_onPriceEstimate;
        m_row->addWidget(PriceEstimationSettingBasedBuilder::separateBuilders(
            m_env,
            [estimate](QWidget *host) {
                return pillButton(QStringLiteral("hv-common-project-price-estimate"),
                                  textsFor(host).projectPriceEstimate(), 140, estimate, host);
            },
            {}, this));
        showLayoutWidgets(m_row);
        return;
    }
    const ToolbarRightProjectBuilderState state =
        m_state ? m_state() : ToolbarRightProjectBuilderState{};
    const S texts = textsFor(this);
    if (const std::optional<QString> label = saveLabel(this, state)) {
        auto *saveState = new QWidget(this);
        saveState->setObjectName(QStringLiteral("hv-common-project-save-state"));
        auto *row = new QHBoxLayout(saveState);
        row->setContentsMargins(0, 0, 16, 0);
        row->setSpacing(8);
        auto *text = new QLabel(*label, saveState);
        text->setObjectName(QStringLiteral("hv-common-project-save-label"));
        text->setFont(UIKitTheme::ksBodyExtraSmall().font);
        row->addWidget(text);
        const char32_t glyph = state.saving ? 0xF0EE : (state.publishing ? 0xF110 : 0xE35C);
        const UIKitIcon icon = UIKitIcon::light(glyph);
        auto *iconLabel = new QLabel(icon.text(), saveState);
        iconLabel->setFont(icon.font(16));
        row->addWidget(iconLabel);
        if (state.lastSaveTime)
            saveState->setToolTip(texts.projectSavedTime(
                QLocale().toString(state.lastSaveTime->toLocalTime().date(), QLocale::ShortFormat) +
                QLatin1Char(' ') +
                QLocale().toString(state.lastSaveTime->toLocalTime().time(),
                                   QStringLiteral("HH:mm:ss"))));
        m_row->addWidget(saveState);
    }
    const std::function<void()> publish = m_onPublish;
    m_row->addWidget(
        pillButton(QStringLiteral("hv-common-project-publish"), texts.projectPublish(), 90,
                   publishEnabled(state) && publish ? publish : std::function<void()>(), this));
    showLayoutWidgets(m_row);
}

} // namespace halvane::frame
