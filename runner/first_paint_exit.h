#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// A development aid for timing the start and checking what it shows: with
// HALVANE_EXIT_AFTER_SIGN_IN_PAINT set, the program saves a picture of its window (to the file
// that variable names, unless it is "1") and exits once the sign-in page has been painted for
// the first time without its start-up cover.
class FirstPaintExit final : public QObject
{
    Q_OBJECT

public:
    // Nothing when the variable is not set.
    static void installIfAsked(QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FirstPaintExit(QString picturePath, QObject *parent);
    void finish();

    QString m_picturePath;
    QPointer<QWidget> m_window;
    bool m_done = false;
};
