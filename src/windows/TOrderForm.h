#pragma once

#include "ui_TOrderForm.h"

#include <QDialog>

#include <array>
#include <functional>

// The wizard window: fourteen page containers stacked in one place above a row of buttons.
// The controls are public members, named as in the stored layout, for the wizard to drive.
class TOrderForm : public QDialog, public Ui::TOrderForm {
    Q_OBJECT

public:
    static constexpr int PageCount = 14;

    explicit TOrderForm(QWidget* parent = nullptr);

    // The container of each page, by page number.
    std::array<QWidget*, PageCount> PageContainers() const;

    void Button3Click();

    // Cancel, Esc and the close box all end here; the window stays open when MayClose says no.
    void reject() override;
    std::function<bool()> MayClose;

    // Palette displays (8 bits or fewer) cannot show the blues: the window falls back to the
    // system's face colour with black text.
    void ApplyColourDepth(int bitsPerPixel);

protected:
    bool focusNextPrevChild(bool next) override;
};
