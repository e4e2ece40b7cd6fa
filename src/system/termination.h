#pragma once

#include <QObject>

class QSocketNotifier;

namespace tintwise {

/// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal delivered by the event loop, so that a request to end
/// takes the program's own way out instead of killing it in the middle of a handler. One per process.
class TerminationRequests : public QObject
{
    Q_OBJECT
public:
    explicit TerminationRequests(QObject *parent = nullptr);
    ~TerminationRequests() override;

signals:
    void requested(int signalNumber);

private:
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace tintwise
