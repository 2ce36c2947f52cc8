#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace halvane {

enum class AnnotationIssuePriority { lowest, low, medium, high, highest };
enum class AnnotationIssueStatus {
    open,
    completed,
    relabeling,
    inReview,
    awaitingFeedback,
    cantReproduce,
    noActionTaken,
};

// The issue record's priority and status texts, in any letter case; nothing for other texts.
[[nodiscard]] std::optional<AnnotationIssuePriority>
annotationIssuePriorityFromString(const QString &text);
[[nodiscard]] std::optional<AnnotationIssueStatus>
annotationIssueStatusFromString(const QString &text);

// The icon (solid face) and colour an issue list shows before a priority; nothing for a text
// that is neither "critical" nor a known priority.
struct IssuePriorityLook
{
    char32_t glyph = 0;
    QColor color;
    bool operator==(const IssuePriorityLook &) const = default;
};
[[nodiscard]] std::optional<IssuePriorityLook> issuePriorityLook(const QString &priority);
[[nodiscard]] QColor issueStatusColor(AnnotationIssueStatus status);

// The description column of an issue list: one elided line, the whole text in a tooltip after
// a 400 ms hover; an absent description reads "--", an empty one stays empty.
class IssueDescriptionCell final : public QWidget
{
    Q_OBJECT

public:
    explicit IssueDescriptionCell(std::optional<QString> description, QWidget *parent = nullptr);
    [[nodiscard]] QString shownText() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

// An icon (12.8 px) in a colour, an 8 px gap and a text, as the priority and status columns of
// an issue list draw them. An unknown priority or status draws nothing and takes no space.
class IssueIconTextCell final : public QWidget
{
    Q_OBJECT

public:
    [[nodiscard]] static IssueIconTextCell *priority(const QString &priority,
                                                     QWidget *parent = nullptr);
    [[nodiscard]] static IssueIconTextCell *status(const QString &status,
                                                   QWidget *parent = nullptr);

    [[nodiscard]] bool isEmpty() const { return m_glyph == 0; }
    [[nodiscard]] char32_t glyph() const { return m_glyph; }
    [[nodiscard]] QColor iconColor() const { return m_color; }
    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    IssueIconTextCell(char32_t glyph, QColor color, QString text, QWidget *parent);

    char32_t m_glyph;
    QColor m_color;
    QString m_text;
};

} // namespace halvane
