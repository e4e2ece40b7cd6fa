#pragma once

#include <QWidget>

namespace tintwise {

/// Lets screen readers see the hand-drawn clickable controls for what they are: a link label as a link named
/// by its text, a picture box as its accessible role, each pressed by the press action; a panel as a group. Every such
/// control calls it on construction, before the first screen reader asks: the toolkit keeps the first answer.
void installHandDrawnAccessibility();

/// Has screen readers say a text at once, whatever has the focus: a notification that comes up, as the wait's
/// "Please Wait" does, since the toolkit has no announcement of its own. It takes no room and draws nothing;
/// while its window is hidden nothing is said.
class Announcer : public QWidget
{
    Q_OBJECT
public:
    explicit Announcer(QWidget *window);

    void announce(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace tintwise
