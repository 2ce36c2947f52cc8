#pragma once

#include "halvane/datasets/sequences/view/right_panel/sequence_issue_form_request.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace halvane::sequences {

class SequenceDetailsPageModeCubit;

// The form's actions: cancel closes the dialog, submit hands the values back.
struct SequenceIssueFormActions
{
    std::function<void()> cancel;
    std::function<void(const SequenceIssueFormValues &values)> submit;
};

// Makes the issue form's view for a request (busy while the holder's request is in progress).
using SequenceIssueFormView =
    std::function<QWidget *(const SequenceIssueFormRequest &request, bool busy,
                            const SequenceIssueFormActions &actions, QWidget *parent)>;

// What the viewer gives every issue form it opens.
struct SequenceIssueFormEnvironment
{
    SequenceIssueFormHolder *holder = nullptr;
    // The page mode the proposed tool follows; none: the viewer's mode at start.
    SequenceDetailsPageModeCubit *pageMode = nullptr;
    DatasetSequenceDetailPageMode fallbackMode = DatasetSequenceDetailPageMode::viewer;
    QUuid sequenceUid;
    // The first and the last frame index of the sequence (0 and 0 without frames).
    int firstFrameIndex = 0;
    int lastFrameIndex = 0;
    std::function<std::optional<int>()> currentFrameIndex;
    // The page's current query parameters; none when the host gives none.
    std::function<std::map<QString, QString>()> currentQueryParams;
    // None: the built-in form.
    SequenceIssueFormView view;
};

// How one form is opened: where, for what, and with which defaults.
struct SequenceIssueFormOptions
{
    Qt::Alignment alignment = Qt::AlignCenter;
    std::optional<QStringList> toolNameFilter;
    bool editing = false;
    std::optional<QUuid> issueUid;
    std::optional<QUuid> objectUid;
    std::optional<QString> defaultDescription;
    std::optional<QString> defaultToolName;
    std::optional<QString> defaultProblemName;
    std::optional<std::array<double, 3>> objectPosition;
};

// The issue form in a 480 x 650 modal box at the given place over a transparent barrier; a
// tap outside does not close it. The form is made again when the holder's state or the page
// mode changes. Deletes itself once closed.
class SequenceIssueFormDialog final : public QObject
{
    Q_OBJECT

public:
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 650;

    SequenceIssueFormDialog(QWidget *window, SequenceIssueFormEnvironment environment,
                            SequenceIssueFormOptions options);
    ~SequenceIssueFormDialog() override;

    void close();
    [[nodiscard]] bool isOpen() const { return m_open; }
    [[nodiscard]] QWidget *box() const { return m_box; }
    [[nodiscard]] QWidget *barrier() const { return m_barrier; }
    [[nodiscard]] SequenceIssueFormRequest request() const;

Q_SIGNALS:
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void place();
    void submit(const SequenceIssueFormValues &values);
    [[nodiscard]] bool busy() const;

    QPointer<QWidget> m_window;
    SequenceIssueFormEnvironment m_environment;
    SequenceIssueFormOptions m_options;
    QPointer<QWidget> m_barrier;
    QPointer<QWidget> m_box;
    QWidget *m_content = nullptr;
    QPointer<QWidget> m_form;
    bool m_open = true;
};

// Opens the issue form in the window of the context.
SequenceIssueFormDialog *displayAnnotationIssueForm(const QWidget *context,
                                                    SequenceIssueFormEnvironment environment,
                                                    SequenceIssueFormOptions options);

} // namespace halvane::sequences
