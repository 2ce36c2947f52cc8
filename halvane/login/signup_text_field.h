#pragma once

#include <QLineEdit>

namespace halvane::login {

// A filled single-line field of the sign-up form: the card colour with 16 inner padding, a
// red border while it has an error, an accent border while focused without one. An element
// given as suffix sits at the right edge inside the field.
class SignupTextField final : public QLineEdit
{
    Q_OBJECT
public:
    static constexpr int kPadding = 16;

    SignupTextField(const QString &key, const QString &hint, QWidget *parent = nullptr);

    void setHasError(bool hasError);
    [[nodiscard]] bool hasError() const { return m_hasError; }
    // The field takes the suffix over; it is `width` wide and right-aligned.
    void setSuffix(QWidget *suffix, int width);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyColours();

    bool m_hasError = false;
    QWidget *m_suffix = nullptr;
    int m_suffixWidth = 0;
};

} // namespace halvane::login
