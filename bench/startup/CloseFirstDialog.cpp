// Linked into a program so that it closes its first dialog as soon as the dialog is shown:
// start-up can then be timed from process start to the window shown and closed again.
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>

namespace {

class TDialogCloser : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !m_closed) {
            if (auto* dialog = qobject_cast<QDialog*>(watched)) {
                m_closed = true;
                QTimer::singleShot(0, dialog, &QDialog::reject);
            }
        }
        return false;
    }

private:
    bool m_closed = false;
};

void InstallDialogCloser()
{
    qApp->installEventFilter(new TDialogCloser);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallDialogCloser)
