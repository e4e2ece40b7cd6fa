#pragma once

#include "effects.h"

#include <QDate>
#include <QDesktopServices>
#include <QRandomGenerator>

namespace tintwise {

/// Empties the clipboard and, where the platform has one, the selection, leaving valid empty data behind.
void emptyClipboard();

/// The real platform: nested event loops for waiting, Qt message boxes, the desktop's browser.
class QtEffects : public Effects
{
public:
    void pause(int seconds) override;
    void inform(const QString &text) override;
    bool askYesNo(const QString &text) override;
    void critical(const QString &text) override;
    void openWebAddress(const QUrl &url) override { QDesktopServices::openUrl(url); }
    void clearClipboard() override { emptyClipboard(); }
    QDate today() override { return QDate::currentDate(); }
    void seedRandom() override;
    double random() override { return m_random.generateDouble(); } // in [0, 1): never 1 itself
    void endProcess() override;

private:
    QRandomGenerator m_random;
};

} // namespace tintwise
