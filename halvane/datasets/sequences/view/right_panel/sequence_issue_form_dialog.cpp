#include "halvane/datasets/sequences/view/right_panel/sequence_issue_form_dialog.h"

#include "halvane/datasets/sequences/cubit/sequence_details_page_mode_cubit.h"
#include "halvane/i18n/s.h"

#include "kestrum_ui_kit/buttons/ui_kit_button.h"
#include "kestrum_ui_kit/dialogs/ui_kit_web_modal_box.h"
#include "kestrum_ui_kit/overlay/ui_kit_overlay.h"
#include "kestrum_ui_kit/overlay/ui_kit_overlay_barrier.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace halvane::sequences {

namespace {

constexpr int kIssueFormOuterSpace = 16;

// The form shown while no quality-control form is given: its title, the proposed tool and a
// way out.
QWidget *builtInIssueForm(const SequenceIssueFormRequest &request,
                          const SequenceIssueFormActions &actions, QWidget *parent)
{
    auto *form = new QWidget(parent);
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    auto *title = new QLabel(
        request.editing ? S::of(parent).qc_editIssue() : S::of(parent).qc_createIssue(), form);
    title->setFont(kestrum::ui_kit::UIKitTheme::ksHeading4().font);
    column->addWidget(title);
    auto *tool =
        new QLabel(S::of(parent).qc_tool() + QStringLiteral(": ") + request.toolName, form);
    tool->setObjectName(QStringLiteral("hv-datasets-sequences-issue-form-tool"));
    column->addWidget(tool);
    column->addStretch(1);
    kestrum::ui_kit::UIKitButtonOptions cancel;
    cancel.text = S::of(parent).common_cancel().toUpper();
    cancel.style = kestrum::ui_kit::UIKitButtonStyle::secondary;
    cancel.onPressed = actions.cancel;
    auto *button = new kestrum::ui_kit::UIKitButton(cancel, form);
    button->setObjectName(QStringLiteral("hv-datasets-sequences-issue-form-cancel"));
    column->addWidget(button, 0, Qt::AlignRight);
    return form;
}

} // namespace

SequenceIssueFormDialog::SequenceIssueFormDialog(QWidget *window,
                                                 SequenceIssueFormEnvironment environment,
                                                 SequenceIssueFormOptions options)
    : QObject(window), m_window(window), m_environment(std::move(environment)),
      m_options(std::move(options))
{
    setObjectName(QStringLiteral("hv-datasets-sequences-issue-form-dialog"));
    // Transparent, and a tap on it does not close the form.
    auto *barrier = new kestrum::ui_kit::UIKitOverlayBarrier(window, Qt::transparent);
    barrier->setObjectName(QStringLiteral("hv-datasets-sequences-issue-form-barrier"));
    m_barrier = barrier;
    m_content = new QWidget;
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    kestrum::ui_kit::UIKitWebModalBoxOptions boxOptions;
    boxOptions.animationStyle = kestrum::ui_kit::UIKitWebModalBoxAnimationStyle::none;
    m_box = new kestrum::ui_kit::UIKitWebModalBox(m_content, boxOptions, window);
    m_box->setObjectName(QStringLiteral("hv-datasets-sequences-issue-form"));
    kestrum::ui_kit::UIKitOverlay::insert(window, barrier);
    kestrum::ui_kit::UIKitOverlay::insert(window, m_box);
    window->installEventFilter(this);
    if (m_environment.holder)
        connect(m_environment.holder, &SequenceIssueFormHolder::changed, this,
                [this] { buildForm(); });
    if (m_environment.pageMode)
        connect(m_environment.pageMode, &kestrum::core::StateHolder::stateChanged, this,
                [this] { buildForm(); });
    buildForm();
    place();
}

SequenceIssueFormDialog::~SequenceIssueFormDialog()
{
    if (m_box)
        kestrum::ui_kit::UIKitOverlay::remove(m_box);
    if (m_barrier)
        kestrum::ui_kit::UIKitOverlay::remove(m_barrier);
}

SequenceIssueFormRequest SequenceIssueFormDialog::request() const
{
    const auto mode = m_environment.pageMode ? m_environment.pageMode->state().currentMode
                                             : m_environment.fallbackMode;
    SequenceIssueFormRequest request;
    request.editing = m_options.editing;
    request.issueUid = m_options.issueUid;
    request.objectUid = m_options.objectUid;
    request.toolNameFilter = m_options.toolNameFilter;
    request.toolName = issueFormToolName(mode, m_options.defaultToolName);
    request.defaultDescription = m_options.defaultDescription;
    request.defaultProblemName = m_options.defaultProblemName;
    request.firstFrameIndex = m_environment.firstFrameIndex;
    request.lastFrameIndex = m_environment.lastFrameIndex;
    if (m_environment.currentFrameIndex)
        request.currentFrameIndex = m_environment.currentFrameIndex();
    return request;
}

bool SequenceIssueFormDialog::busy() const
{
    return m_environment.holder && m_environment.holder->inProgress();
}

void SequenceIssueFormDialog::buildForm()
{
    if (!m_open)
        return;
    delete m_form.data();
    SequenceIssueFormActions actions;
    QPointer<SequenceIssueFormDialog> self(this);
    actions.cancel = [self] {
        if (self)
            self->close();
    };
    actions.submit = [self](const SequenceIssueFormValues &values) {
        if (self)
            self->submit(values);
    };
    const auto current = request();
    QWidget *form =
        m_environment.view ? m_environment.view(current, busy(), actions, m_content) : nullptr;
    if (!form)
        form = builtInIssueForm(current, actions, m_content);
    m_form = form;
    m_content->layout()->addWidget(form);
}

void SequenceIssueFormDialog::submit(const SequenceIssueFormValues &values)
{
    if (!m_open || busy() || !m_environment.holder)
        return;
    if (m_options.editing) {
        if (m_options.issueUid)
            m_environment.holder->editIssue(*m_options.issueUid,
                                            issueUpdateFromForm(values, m_options.objectUid));
        return;
    }
    SequenceNewIssue issue;
    issue.sequenceUid = m_environment.sequenceUid;
    issue.toolId = values.toolId;
    issue.problemId = values.problemId;
    issue.objectUid = m_options.objectUid;
    issue.wrongClass = values.wrongClass;
    issue.description = values.description;
    issue.priority = values.priority;
    issue.severity = values.severity;
    issue.coordinates = m_options.objectPosition;
    if (m_environment.currentQueryParams)
        issue.queryParams = m_environment.currentQueryParams();
    issue.framesAffected = values.framesAffected;
    m_environment.holder->addIssue(issue);
}

void SequenceIssueFormDialog::close()
{
    if (!m_open)
        return;
    m_open = false;
    if (m_window)
        m_window->removeEventFilter(this);
    if (m_box)
        kestrum::ui_kit::UIKitOverlay::remove(m_box);
    if (m_barrier)
        kestrum::ui_kit::UIKitOverlay::remove(m_barrier);
    m_box = nullptr;
    m_barrier = nullptr;
    Q_EMIT closed();
    deleteLater();
}

bool SequenceIssueFormDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        place();
    return QObject::eventFilter(watched, event);
}

void SequenceIssueFormDialog::place()
{
    if (!m_window || !m_box)
        return;
    const QSize window = m_window->size();
    const int width = std::min(kWidth, std::max(0, window.width() - 2 * kIssueFormOuterSpace));
    const int height = std::min(kHeight, std::max(0, window.height() - 2 * kIssueFormOuterSpace));
    const QRect area = QRect(QPoint(0, 0), window)
                           .adjusted(kIssueFormOuterSpace, kIssueFormOuterSpace,
                                     -kIssueFormOuterSpace, -kIssueFormOuterSpace);
    int x = area.left() + (area.width() - width) / 2;
    if (m_options.alignment & Qt::AlignLeft)
        x = area.left();
    else if (m_options.alignment & Qt::AlignRight)
        x = area.right() + 1 - width;
    int y = area.top() + (area.height() - height) / 2;
    if (m_options.alignment & Qt::AlignTop)
        y = area.top();
    else if (m_options.alignment & Qt::AlignBottom)
        y = area.bottom() + 1 - height;
    m_box->setGeometry(x, y, width, height);
}

SequenceIssueFormDialog *displayAnnotationIssueForm(const QWidget *context,
                                                    SequenceIssueFormEnvironment environment,
                                                    SequenceIssueFormOptions options)
{
    auto *window = context ? context->window() : nullptr;
    if (!window)
        return nullptr;
    return new SequenceIssueFormDialog(window, std::move(environment), std::move(options));
}

} // namespace halvane::sequences
