#pragma once

#include "links/promotion.h"
#include "ui/common/sitebands.h"
#include "ui/common/waitstrip.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QComboBox;

namespace tintwise {

class PictureBox;

/// The ritual screen: instructions, the number chooser and the sixteen-patch colour wheel.
class MainWindow : public ReadingWindow
{
    Q_OBJECT
public:
    explicit MainWindow(Effects &effects, QWidget *parent = nullptr);

    QComboBox *numberChooser() const { return m_cmbNumber; }
    PictureBox *patch(int index) const { return m_picColor[index]; }
    Frame *waitPanel() const { return m_fraWait; }
    const WaitStrip &waitStrip() const { return m_wait; }
    LinkLabel *coBrandLabel() const { return m_lblCobrand; }
    LinkLabel *fullBrandLabel() const { return m_lblFullBrand; }

    /// The number in the chooser, if it holds one.
    std::optional<std::int16_t> chosenNumber() const;
    /// The wait over the wheel; false when `carryOn` says stop or the window goes.
    bool playWaitAnimation(const std::function<bool()> &carryOn);

    /// The promotional draw's offer lies in front of the other.
    void bringOfferToFront(CoBrandOffer offer);

signals:
    void patchClicked(int index);

private:
    void buildRitualPanel();

    Frame *m_fraWait = nullptr;
    WaitStrip m_wait;
    QComboBox *m_cmbNumber = nullptr;
    std::array<PictureBox *, 16> m_picColor{};
};

} // namespace tintwise
