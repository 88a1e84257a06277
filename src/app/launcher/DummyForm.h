#pragma once

#include <QTimer>
#include <QWidget>

// The hidden launcher: once the event loop runs, its one-shot timer creates the cipher
// and the wizard, runs the wizard and ends the application when the wizard closes.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    // How often the launch sequence has run; once per process.
    int LaunchCount() const { return m_launchCount; }

    QTimer* Timer1;

    void Timer1Timer();

private:
    int m_launchCount = 0;
};
