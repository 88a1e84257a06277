#include "BackgroundWork.h"

#include <QEventLoop>
#include <QThread>

#include <memory>

void RunOffTheWindowThread(const std::function<void()>& work)
{
    const std::unique_ptr<QThread> thread(QThread::create(work));
    QEventLoop loop;
    // Queued: the loop hears of the end only once it runs, however soon the work ends.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread->start();
    // The loop also ends early when the program is asked to end; the work still finishes first.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
}
