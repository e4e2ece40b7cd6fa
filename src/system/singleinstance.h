#pragma once

#include <QString>

class QSocketNotifier;

namespace tintwise {

/// Tells whether this program already runs for this user on this display. The lock is a listening socket in
/// Linux's abstract namespace: the kernel holds the name, no file or variable can move or remove it, and it goes
/// when the process ends, however it ends. Anyone may take an abstract name, so a name held by another user's
/// process is not taken for an instance of ours: the peer's credentials tell.
class SingleInstance
{
public:
    /// `name`: see lockName().
    explicit SingleInstance(const QString &name)
        : m_name(name)
    {
    }
    ~SingleInstance();
    Q_DISABLE_COPY(SingleInstance)

    /// True when another live instance of this user holds the lock. Where no lock can be had (the name held by
    /// another user, no sockets), false: the program starts as it always did, and problem() says why (also
    /// written once as one line on standard error).
    bool otherInstanceRunning();

    /// Why no lock could be had; empty while this instance holds it or another one does.
    QString problem() const { return m_problem; }
    /// The name held; empty until a lock is held.
    QString heldName() const { return m_fd >= 0 ? m_name : QString(); }

    /// The lock's name for a display: the executable's real name (so a copy started through a link or under
    /// another argv[0] finds the running one), the user id and the display. An X display ("host:number.screen")
    /// names its screens and the local host's names alike: "localhost:1.0" is ":1". Any other text, such as a
    /// path, is taken as it is.
    static QString lockName(const QString &display);

private:
    QString m_name;
    QString m_problem;
    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
    bool m_warned = false;
};

} // namespace tintwise
