#pragma once

#include <QDialog>

#include <QCoroTask>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace kestrum::api {
class Swagger;
}

namespace halvane {

// Sends the user's free-text report to the service ("/feedback/") and shows the answer the
// service's assistant wrote. One submission per opening: after an answer or an error the
// user can only close the dialog.
class BugReportDialog final : public QDialog
{
    Q_OBJECT
public:
    enum class Phase { input, loading, response, error };

    static constexpr int kWidth = 500;
    static constexpr int kHeight = 360;
    static constexpr int kResponseHeight = 400;

    explicit BugReportDialog(kestrum::api::Swagger &swagger, QWidget *parent = nullptr);

    using QDialog::show;

    // Opens a modal dialog over `parent`'s window; it deletes itself when closed.
    static BugReportDialog *show(kestrum::api::Swagger &swagger, QWidget *parent);

    [[nodiscard]] Phase phase() const { return m_phase; }
    [[nodiscard]] const QString &responseText() const { return m_responseText; }
    [[nodiscard]] const QString &errorText() const { return m_errorText; }

    // Sends the trimmed text; nothing for a blank one.
    void submit();

private:
    QCoro::Task<void> send(QString prompt);
    void setPhase(Phase phase);
    void refreshSubmit();

    kestrum::api::Swagger &m_swagger;
    Phase m_phase = Phase::input;
    QString m_responseText;
    QString m_errorText;

    QStackedWidget *m_bodies = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QLabel *m_response = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_submit = nullptr;
    QPushButton *m_done = nullptr;
};

} // namespace halvane
